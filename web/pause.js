// The page's ways to pause besides P: the page hidden (another tab, a
// minimised browser) or the game losing the focus, and the Pause key, which
// the browser's GLUT does not pass on. The game resumes only when the player
// says so (P or a click).
(function() {
  function running() {
    return Module['calledRun'] && !Module['ended'];
  }
  function pause() {
    if (running()) Module['_pauseFromPage']();
  }
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) pause();
  });
  window.addEventListener('blur', pause);
  window.addEventListener('keydown', function(event) {
    if (event.key === 'Pause' && !event.repeat && running()) Module['_pauseKeyFromPage']();
  });
})();
