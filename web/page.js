// How the page hosts the running game (web/loader.js has started it): the
// frames it counts, the end panel, the reshape the page's fitting asks for,
// and the keys the browser keeps (F5, Ctrl+R and F11 do what they do on any
// page; Alt+Enter is fullscreen). A page cannot exit: when the game ends,
// everything stops and the panel offers to play again.
(function() {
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
    if (!Module['failed']) Module['showPanel']('Thanks for playing', 'The game has ended.', 'Play again');
    throw toThrow;
  };

  // The game learns a new canvas size through its reshape handler, as GLUT's
  // own window would tell it.
  Module['reshapeToCanvas'] = function() {
    if (!GLUT.reshapeFunc || Module['ended']) return;
    var canvas = Module['canvas'];
    getWasmTableEntry(GLUT.reshapeFunc)(canvas.width, canvas.height);
    _glutPostRedisplay();
  };

  // Ending the program unwinds the game's handler with an exception of the
  // runtime's own; it is the end, not an error.
  window.addEventListener('error', function(event) {
    if (event.error instanceof ExitStatus) event.preventDefault();
  });

  Module['canvas'] = document.getElementById('canvas');
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    var runIter = Browser.mainLoop.runIter;
    Browser.mainLoop.runIter = function(func) {
      if (Module['ended']) return;  // a frame asked for just before the end
      Module['frames']++;
      runIter.call(this, func);
      if (Module['frames'] === 1 && Module['firstFrame']) Module['firstFrame']();
    };

    var keydown = GLUT.onKeydown;
    GLUT.onKeydown = function(event) {
      var key = event.key;
      if (key === 'F5' || key === 'F11' || ((event.ctrlKey || event.metaKey) && (key === 'r' || key === 'R'))) {
        return;  // the browser's own: reload, fullscreen
      }
      if (event.altKey && key === 'Enter') {
        event.preventDefault();
        if (!event.repeat) Module['toggleFullscreen']();
        return;
      }
      if (Module['ignoreKeyRepeat'] && event.repeat) return;
      keydown(event);
    };
    var keyup = GLUT.onKeyup;
    GLUT.onKeyup = function(event) {
      if (event.key === 'F5' || event.key === 'F11' || event.altKey || event.ctrlKey || event.metaKey) return;
      keyup(event);
    };
  });
})();
