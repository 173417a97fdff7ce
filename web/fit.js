// Fits the game to the page. The page's style places the box (the largest
// 4:3 field the viewport holds, centred, clear of the fullscreen button)
// before any script runs; here the canvas's drawing buffer follows the box's
// size in device pixels (so the field is drawn sharp, not stretched), up to a
// cap that keeps big screens smooth, the lines under the field show where
// there is room, and fullscreen drops the frame. Refits at once when the
// window is resized or the device turned. A browser whose style cannot place
// the box gets it placed here, by the same rule.
(function() {
  var Module = window.Module;
  var game = document.getElementById('game');
  var canvas = document.getElementById('canvas');
  var below = document.getElementById('below');
  var footer = document.getElementById('footer');
  var fullscreenButton = document.getElementById('fullscreen-button');
  var styled = !!(window.CSS && CSS.supports && CSS.supports('width', 'round(down, 100cqw, 4px)'));

  // At most this many drawing-buffer pixels (2560 x 1920): past it, software
  // GL and small GPUs lose frames (bench/README.md has the figures). A page
  // may set Module.bufferCap before it loads, as the benchmark does.
  var bufferCap = Module['bufferCap'] || 2560 * 1920;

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

  // The style's rule, for a browser that lacks its units.
  function place(full, viewWidth, viewHeight) {
    var frame = full ? 0 : 6;
    var corner = full ? 0 : 32;
    var margin = full ? 0 : Math.round(Math.max(4, Math.min(16, Math.min(viewWidth, viewHeight) * 0.02)));
    var clear = Math.max(viewWidth - 2 * (corner + frame), (viewHeight - 2 * (corner + frame)) * 4 / 3);
    var width = Math.min(viewWidth - 2 * (margin + frame), (viewHeight - 2 * (margin + frame)) * 4 / 3, clear);
    width = Math.max(4, Math.floor(width / 4) * 4);
    var height = width * 3 / 4;
    var top = Math.floor((viewHeight - height) / 2 - frame);
    game.style.borderWidth = frame + 'px';
    game.style.left = Math.floor((viewWidth - width) / 2 - frame) + 'px';
    game.style.top = top + 'px';
    game.style.width = width + 'px';
    game.style.height = height + 'px';
    below.style.top = (top + height + 2 * frame + margin / 2) + 'px';
  }

  // A phone held upright shows a hint to turn it, until it has been turned.
  function noteTurned(viewWidth, viewHeight) {
    if (viewWidth <= viewHeight || !window.matchMedia || !matchMedia('(pointer: coarse)').matches) return;
    document.documentElement.classList.add('turned');
    try {
      localStorage.setItem('stampedo/turned', '1');
    } catch (e) {}
  }
  try {
    if (localStorage.getItem('stampedo/turned')) document.documentElement.classList.add('turned');
  } catch (e) {}

  function fit() {
    var full = isFullscreen();
    document.body.classList.toggle('fullscreen', full);
    var viewWidth = document.documentElement.clientWidth || window.innerWidth;
    var viewHeight = window.innerHeight || document.documentElement.clientHeight;
    if (!styled) place(full, viewWidth, viewHeight);
    noteTurned(viewWidth, viewHeight);
    // The keys' line only where it fits whole under the field.
    footer.hidden = false;
    footer.hidden = below.getBoundingClientRect().bottom > viewHeight - 4;

    var box = canvas.getBoundingClientRect();
    var size = bufferSize(box.width, box.height, window.devicePixelRatio || 1);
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
