// How the page hosts the running game (web/loader.js has started it): the
// game's calls (the functions web/WebMain.cpp exports, the page's only way
// in), the frames it counts, the end panel, the reshape the page's fitting
// asks for, and the keys: the browser keeps its own (F5, Ctrl+R and F11 do
// what they do on any page; Alt+Enter is fullscreen). A page cannot exit:
// when the game ends, everything stops and the panel offers to play again.
(function() {
  Module['canvas'] = document.getElementById('canvas');

  // The game takes calls once its runtime is up, and none after its end.
  Module['gameRuns'] = function() {
    return !!Module['calledRun'] && !Module['ended'];
  };

  // Every way the program ends (Escape, a click after game over, a failed
  // start) comes through here: the game is over for good, so no more frames
  // (the game's loop stops at the next one), no more input and no sound.
  Module['quit'] = function(status, toThrow) {
    if (Module['gameAudio'] && Module['gameAudio'].context) Module['gameAudio'].context.close();
    Module['ended'] = true;
    if (!Module['failed']) Module['showPanel']('Thanks for playing', 'The game has ended.', 'Play again');
    throw toThrow;
  };

  // Called by the game after each frame it draws.
  Module['frameDrawn'] = function() {
    Module['frames']++;
    if (Module['frames'] === 1 && Module['firstFrame']) Module['firstFrame']();
  };

  // The game learns a new canvas size as the desktop's window would tell it.
  Module['reshapeToCanvas'] = function() {
    var canvas = Module['canvas'];
    if (Module['gameRuns']()) Module['_reshapeFromPage'](canvas.width, canvas.height);
  };

  // Ending the program unwinds the game's handler with an exception of the
  // runtime's own; it is the end, not an error.
  window.addEventListener('error', function(event) {
    if (event.error instanceof ExitStatus) event.preventDefault();
  });

  // The keys the game takes: characters, as the desktop's GLUT gives them
  // (letters by the key's code, so that a layout without Latin letters has
  // them too), none with Ctrl, Alt or Meta. 0 for any other key.
  var named = {Escape: 27, Enter: 13, Tab: 9};
  function character(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return 0;
    var code = event.keyCode;
    if (code >= 65 && code <= 90) return event.shiftKey ? code : code + 32;
    if (named[event.key]) return named[event.key];
    var key = event.key || '';
    return key.length === 1 && key.charCodeAt(0) < 128 ? key.charCodeAt(0) : 0;
  }
  // Keys the desktop's game is told of and ignores: the page claims them
  // too, so the browser does nothing with them either (Alt alone opening a
  // menu bar, Alt+Left going back).
  var ignored = /^(F\d+|Arrow\w+|Page\w+|Home|End|Insert|Backspace|Delete|Shift|Control|Alt)$/;

  function browsersOwn(event) {
    var key = event.key;
    var reload = key === 'F5' || ((event.ctrlKey || event.metaKey) && (key === 'r' || key === 'R'));
    return reload || key === 'F11';
  }

  window.addEventListener('keydown', function(event) {
    if (!Module['gameRuns']() || browsersOwn(event)) return;
    if (event.altKey && event.key === 'Enter') {
      event.preventDefault();
      if (!event.repeat) Module['toggleFullscreen']();
      return;
    }
    var key = character(event);
    if (!key && !ignored.test(event.key)) return;
    event.preventDefault();
    // A held key's repeats are dropped, as the desktop's window drops them.
    if (key && !event.repeat) Module['_keyFromPage'](key, 1);
  }, true);

  window.addEventListener('keyup', function(event) {
    if (!Module['gameRuns']() || browsersOwn(event)) return;
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var key = character(event);
    if (!key && !ignored.test(event.key)) return;
    event.preventDefault();
    if (key) Module['_keyFromPage'](key, 0);
  }, true);
})();
