// How the page hosts the game: the canvas, the loading and end panels, and
// the two places where the browser's GLUT needs help (the pointer position of
// motion events, repeated key presses). A page cannot exit: when the game
// ends, everything stops and the panel offers to play again.
(function() {
  var panel = document.getElementById('panel');
  var panelTitle = document.getElementById('panel-title');
  var panelText = document.getElementById('panel-text');
  var button = document.getElementById('panel-button');
  var failed = false;

  function showPanel(title, text, action) {
    panelTitle.textContent = title;
    panelText.textContent = text;
    button.textContent = action;
    button.hidden = false;
    panel.hidden = false;
  }

  button.addEventListener('click', function() { location.reload(); });

  Module['canvas'] = document.getElementById('canvas');
  Module['canvas'].addEventListener('contextmenu', function(event) { event.preventDefault(); });
  Module['frames'] = 0;

  Module['showFailure'] = function(message) {
    failed = true;
    showPanel('Stampedo cannot start', message, 'Try again');
  };

  // Every way the program ends (Escape, a click after game over, a failed
  // start) comes through here: the game is over for good, so no more frames,
  // no more input and no sound.
  Module['quit'] = function(status, toThrow) {
    GLUT.idleFunc = 0;
    GLUT.displayFunc = 0;
    GLUT.motionFunc = GLUT.passiveMotionFunc = GLUT.mouseFunc = 0;
    GLUT.keyboardFunc = GLUT.keyboardUpFunc = GLUT.specialFunc = GLUT.specialUpFunc = 0;
    if (Module['gameAudio'] && Module['gameAudio'].context) Module['gameAudio'].context.close();
    Module['ended'] = true;
    if (!failed) showPanel('Thanks for playing', 'The game has ended.', 'Play again');
    throw toThrow;
  };

  // Ending the program unwinds the game's handler with an exception of the
  // runtime's own; it is the end, not an error.
  window.addEventListener('error', function(event) {
    if (event.error instanceof ExitStatus) event.preventDefault();
  });

  // The data loader queues its own steps here too: add to them.
  Module['preRun'] = Module['preRun'] || [];
  Module['postRun'] = Module['postRun'] || [];
  Module['preRun'].push(function() {
    var runIter = Browser.mainLoop.runIter;
    Browser.mainLoop.runIter = function(func) {
      if (Module['ended']) return;  // a frame asked for just before the end
      Module['frames']++;
      runIter.call(this, func);
    };

    // GLUT here hands the motion handlers the position before the event;
    // the game is given the event's own.
    GLUT.onMousemove = function(event) {
      var lastX = Browser.mouseX;
      var lastY = Browser.mouseY;
      Browser.calculateMouseEvent(event);
      if (Browser.mouseX == lastX && Browser.mouseY == lastY) return;
      var handler = GLUT.buttons == 0
        ? (event.target == Module['canvas'] ? GLUT.passiveMotionFunc : 0)
        : GLUT.motionFunc;
      if (!handler) return;
      event.preventDefault();
      GLUT.saveModifiers(event);
      getWasmTableEntry(handler)(Browser.mouseX, Browser.mouseY);
    };

    var keydown = GLUT.onKeydown;
    GLUT.onKeydown = function(event) {
      if (Module['ignoreKeyRepeat'] && event.repeat) return;
      keydown(event);
    };
  });

  Module['postRun'].push(function() {
    if (!failed && !Module['ended']) panel.hidden = true;
  });
})();
