// Fits the game to the page: the largest 4:3 box that the viewport holds
// with a small margin, centred, never scrolled or clipped; the canvas's
// drawing buffer is that box in device pixels (so the field is drawn sharp,
// not stretched), up to a cap that keeps big screens smooth. Refits at once
// when the window is resized or the device turned, and in fullscreen, where
// the page's own chrome hides.
(function() {
  var Module = window.Module;
  var game = document.getElementById('game');
  var canvas = document.getElementById('canvas');
  var footer = document.getElementById('footer');
  var fullscreenButton = document.getElementById('fullscreen-button');

  // At most this many drawing-buffer pixels (2560 x 1920): past it, software
  // GL and small GPUs lose frames (bench/README.md has the figures). A page
  // may set Module.bufferCap before it loads, as the benchmark does.
  var bufferCap = Module['bufferCap'] || 2560 * 1920;
  var border = 6;  // the box's frame, CSS pixels

  function isFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }

  // Drawing-buffer size for a box of css pixels at this pixel ratio.
  function bufferSize(width, height, ratio) {
    var w = Math.round(width * ratio);
    var h = Math.round(height * ratio);
    if (w * h > bufferCap) {
      var shrink = Math.sqrt(bufferCap / (w * h));
      w = Math.floor(w * shrink);
      h = Math.floor(h * shrink);
    }
    return [Math.max(1, w), Math.max(1, h)];
  }

  function fit() {
    var full = isFullscreen();
    document.body.classList.toggle('fullscreen', full);
    var viewWidth = document.documentElement.clientWidth || window.innerWidth;
    var viewHeight = window.innerHeight || document.documentElement.clientHeight;
    var frame = full ? 0 : border;
    var margin = full ? 0 : Math.round(Math.max(4, Math.min(16, Math.min(viewWidth, viewHeight) * 0.02)));
    // The line under the game shows only where it leaves the field as large.
    var footerHeight = full ? 0 : footer.offsetHeight + margin;
    var room = function(spare) {
      var width = viewWidth - 2 * (margin + frame);
      var height = viewHeight - 2 * (margin + frame) - spare;
      return Math.max(0, Math.min(width, Math.floor(height * 4 / 3)));
    };
    var showFooter = footerHeight > 0 && room(footerHeight) === room(0);
    footer.hidden = !showFooter;
    var width = room(showFooter ? footerHeight : 0);
    var height = Math.floor(width * 3 / 4);
    width = Math.floor(height * 4 / 3);
    var outerWidth = width + 2 * frame;
    var outerHeight = height + 2 * frame;
    var used = outerHeight + (showFooter ? footerHeight : 0);
    var left = Math.floor((viewWidth - outerWidth) / 2);
    var top = Math.max(margin, Math.floor((viewHeight - used) / 2));
    game.style.borderWidth = frame + 'px';
    game.style.left = left + 'px';
    game.style.top = top + 'px';
    game.style.width = width + 'px';
    game.style.height = height + 'px';
    footer.style.top = (top + outerHeight + margin / 2) + 'px';

    var size = bufferSize(width, height, window.devicePixelRatio || 1);
    if (canvas.width !== size[0] || canvas.height !== size[1]) {
      canvas.width = size[0];
      canvas.height = size[1];
      if (Module['reshapeToCanvas']) Module['reshapeToCanvas']();
    }
  }

  Module['toggleFullscreen'] = function() {
    if (isFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      var root = document.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (request) {
        var asked = request.call(root);
        if (asked && asked.catch) asked.catch(function() {});
      }
    }
  };
  Module['fitPage'] = fit;
  Module['bufferCap'] = bufferCap;

  fullscreenButton.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  fullscreenButton.addEventListener('click', function() { Module['toggleFullscreen'](); });

  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  document.addEventListener('fullscreenchange', fit);
  document.addEventListener('webkitfullscreenchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  // A move to a screen of another pixel ratio changes no size: watch the ratio.
  (function watchRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function() {
      fit();
      watchRatio();
    };
    if (query.addEventListener) query.addEventListener('change', changed, {once: true});
  })();

  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function() {
    // glutInitWindowSize set the canvas to 800 x 600 meanwhile.
    canvas.width = canvas.height = 0;
    fit();
  });
  fit();
})();
