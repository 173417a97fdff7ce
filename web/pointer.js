// The page's one pointer path: mouse, pen and touch arrive as pointer events
// on the canvas and reach the game's GLUT handlers from here only, every
// sample a move carries (the browser folds the moves of a frame into one
// event and keeps the rest as its coalesced events), in order, each at its
// own position in the canvas's drawing-buffer pixels. One finger is the
// button: down presses it there, moving drags, lifting releases; a second
// finger is ignored. GLUT's own mouse and touch listeners are stopped, so
// nothing arrives twice.
(function() {
  var canvas = document.getElementById('canvas');
  var holder = null;  // the pointer whose button is down
  var heldButton = 0;
  // Which bit of PointerEvent.buttons each button number is.
  var buttonBits = [1, 4, 2, 8, 16];

  function canvasPoint(event) {
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return null;
    return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
            Math.floor((event.clientY - box.top) * canvas.height / box.height)];
  }

  function call(handler, args) {
    if (handler && !Module['ended']) getWasmTableEntry(handler).apply(null, args);
  }

  function feedMotion(point, pressed) {
    Browser.mouseX = point[0];
    Browser.mouseY = point[1];
    call(pressed ? GLUT.motionFunc : GLUT.passiveMotionFunc, point);
  }

  function button(number, state, event) {
    var point = canvasPoint(event) || [Browser.mouseX, Browser.mouseY];
    GLUT.saveModifiers(event);
    call(GLUT.mouseFunc, [number, state, point[0], point[1]]);
  }

  function samples(event) {
    var coalesced = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    return coalesced.length ? coalesced : [event];
  }

  canvas.addEventListener('pointerdown', function(event) {
    event.preventDefault();
    if (holder !== null) return;  // a second finger, or a second button (see pointermove)
    holder = event.pointerId;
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
    button(heldButton, 0, event);
  }, {passive: false});

  canvas.addEventListener('pointermove', function(event) {
    if (holder !== null && event.pointerId !== holder) return;
    if (holder === null && event.pointerType !== 'mouse') return;
    event.preventDefault();
    var list = samples(event);
    for (var i = 0; i < list.length; ++i) {
      var point = canvasPoint(list[i]);
      if (point) feedMotion(point, holder !== null);
    }
    // Another mouse button pressed or released while one is held.
    if (holder !== null && event.pointerType === 'mouse' && event.button >= 0) {
      var down = (event.buttons & (buttonBits[event.button] || 0)) !== 0;
      button(event.button, down ? 0 : 1, event);
    }
  }, {passive: false});

  function lift(event) {
    if (event.pointerId !== holder) return;
    event.preventDefault();
    holder = null;
    button(heldButton, 1, event);
  }
  canvas.addEventListener('pointerup', lift, {passive: false});
  canvas.addEventListener('pointercancel', lift, {passive: false});

  // No scrolling, zooming, bouncing or long-press menu over the game (the
  // page's style sets touch-action and overscroll-behavior too).
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
    canvas.addEventListener(type, function(event) { event.preventDefault(); }, {passive: false});
  });
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    // Before glutInit registers them: GLUT's own listeners do nothing now.
    var nothing = function() {};
    GLUT.onMousemove = nothing;
    GLUT.onMouseButtonDown = nothing;
    GLUT.onMouseButtonUp = nothing;
    GLUT.touchHandler = nothing;
  });
})();
