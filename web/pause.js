// The page's ways to pause besides P: the page hidden (another tab, a
// minimised browser) or the game losing the focus, and the Pause key, which
// has no character for the game's key handler (web/page.js). The game
// resumes only when the player says so (P or a click).
(function() {
  function pause() {
    if (Module['gameRuns']()) Module['_pauseFromPage']();
  }
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) pause();
  });
  window.addEventListener('blur', pause);
  window.addEventListener('keydown', function(event) {
    if (event.key !== 'Pause' || event.repeat || !Module['gameRuns']()) return;
    Module['_pauseKeyFromPage']();
  });
})();
