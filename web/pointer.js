// The page's one pointer path: mouse, pen and touch arrive as pointer events
// on the canvas and reach the game from here only (through the calls
// web/WebMain.cpp exports), every sample a move carries (the browser folds
// the moves of a frame into one event and keeps the rest as its coalesced
// events), in order, each at its own position in the canvas's drawing-buffer
// pixels. One finger is the button: down presses it there, moving drags,
// lifting releases; a second finger is ignored. The game registers no GLUT
// handler in the page, so GLUT's own mouse and touch listeners have nothing
// to call and nothing arrives twice.
(function() {
  var canvas = document.getElementById('canvas');
  var holder = null;  // the pointer whose button is down
  var heldButton = 0;
  var last = [0, 0];  // the pointer's last place on the canvas
  var touchTold = false;  // what the game was last told: a finger is in use
  // Which bit of PointerEvent.buttons each button number is.
  var buttonBits = [1, 4, 2, 8, 16];

  function canvasPoint(event) {
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return null;
    return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
            Math.floor((event.clientY - box.top) * canvas.height / box.height)];
  }

  // The paused screen names the way on for the pointer in use.
  function tellKind(event) {
    var touch = event.pointerType === 'touch';
    if (touch === touchTold || !Module['gameRuns']()) return;
    touchTold = touch;
    Module['_pointerKindFromPage'](touch ? 1 : 0);
  }

  function feedMotion(point, held) {
    last = point;
    if (Module['gameRuns']()) Module['_pointerMovedFromPage'](point[0], point[1], held ? 1 : 0);
  }

  function button(number, pressed, event) {
    var point = canvasPoint(event) || last;
    if (!Module['gameRuns']()) return;
    Module['_buttonFromPage'](number, pressed ? 1 : 0, point[0], point[1]);
  }

  function samples(event) {
    var coalesced = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    return coalesced.length ? coalesced : [event];
  }

  canvas.addEventListener('pointerdown', function(event) {
    event.preventDefault();
    if (holder !== null) return;  // a second finger, or a second button (see pointermove)
    holder = event.pointerId;
    tellKind(event);
    heldButton = event.pointerType === 'mouse' ? event.button : 0;
    try {
      canvas.setPointerCapture(event.pointerId);  // moves off the canvas still drag
    } catch (e) {}
    canvas.focus({preventScroll: true});
    // A finger or pen lands where it touches: the game sees it move there first.
    if (event.pointerType !== 'mouse') {
      var point = canvasPoint(event);
      if (point) feedMotion(point, false);
    }
    button(heldButton, true, event);
  }, {passive: false});

  canvas.addEventListener('pointermove', function(event) {
    if (holder !== null && event.pointerId !== holder) return;
    if (holder === null && event.pointerType !== 'mouse') return;
    event.preventDefault();
    tellKind(event);
    var list = samples(event);
    for (var i = 0; i < list.length; ++i) {
      var point = canvasPoint(list[i]);
      if (point) feedMotion(point, holder !== null);
    }
    // Another mouse button pressed or released while one is held.
    if (holder !== null && event.pointerType === 'mouse' && event.button >= 0) {
      var down = (event.buttons & (buttonBits[event.button] || 0)) !== 0;
      button(event.button, down, event);
    }
  }, {passive: false});

  function lift(event) {
    if (event.pointerId !== holder) return;
    event.preventDefault();
    holder = null;
    button(heldButton, false, event);
  }
  canvas.addEventListener('pointerup', lift, {passive: false});
  canvas.addEventListener('pointercancel', lift, {passive: false});

  // No scrolling, zooming, bouncing or long-press menu over the game (the
  // page's style sets touch-action and overscroll-behavior too).
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
    canvas.addEventListener(type, function(event) { event.preventDefault(); }, {passive: false});
  });
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

})();
