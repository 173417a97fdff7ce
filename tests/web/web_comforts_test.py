"""The player's choices in the browser: M fades the music out and back in,
kept in the page's storage; T picks the timing (a held T steps once); each
changes only its own line of the stored settings, so the player's lines and
another tab's stay; a hidden page pauses the game under "paused" until a
click; the game-over screen shows the best kept in the page's storage for
the timing, read again at the end (another tab may have set a better one);
after a reload the page remembers the music, the timing and the best.
Paused, the page says how to go on: "P or click to go on", or "tap to go
on" after a finger's tap."""
import json
import time

import lettering
import pictures
from scenario import SCREEN_TIMEOUT, START_TIMEOUT, clock, expect_text, shows, walk_into_play
from web_scenario import LEVEL, WebScenario, audio_script

CLOCK = clock(1)
ESCAPE_TIMEOUT = 120

# The best and the note in the settings the player had before: kept across
# the reload (only seeded when the page's storage has none).
SEED = """(() => {
  if (localStorage.getItem('stampedo/best-scores') === null) {
    localStorage.setItem('stampedo/best-scores', 'stampedo best scores 1\\nrelaxed 7\\n');
    localStorage.setItem('stampedo/settings', '# my note\\n\\n');
  }
})();"""
# Another tab of the same page writes to the storage this one has read.
ANOTHER_TAB = """(() => {
  localStorage.setItem('stampedo/settings',
                       localStorage.getItem('stampedo/settings') + '# another tab\\n');
  localStorage.setItem('stampedo/best-scores', 'stampedo best scores 1\\nrelaxed 12\\n');
})()"""
PLAYERS_AND_OURS = "# my note\n\nmusic = off\n# another tab\ntiming = relaxed\n"

AUDIO = audio_script("state: audio.context.state, gain: stream ? stream.gain.gain.value : null")

# A finger taps the field: a touch's pointer events, as the page's pointer
# script receives them (the page needs no touch screen for these).
TAP = """(() => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  const at = {pointerId: 7, pointerType: 'touch', isPrimary: true, bubbles: true,
              cancelable: true, clientX: box.left + box.width / 2,
              clientY: box.top + box.height / 2};
  canvas.dispatchEvent(new PointerEvent('pointerdown', at));
  canvas.dispatchEvent(new PointerEvent('pointerup', at));
})()"""

HIDE = """(() => {
  Object.defineProperty(document, 'hidden', {value: true, configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
  delete document.hidden;
})()"""


def stored(game, key):
    return game.page("localStorage.getItem(%s)" % json.dumps(key)) or ""


def audio_until(game, check, timeout=20):
    deadline = time.monotonic() + timeout
    now = json.loads(game.page(AUDIO))
    while time.monotonic() < deadline and not check(now):
        time.sleep(0.1)
        now = json.loads(game.page(AUDIO))
    return now


def title_shows_timing(sc, game, title, text):
    reader = lettering.Reader(sc.data, lettering.TITLE_TIMING_EM)
    line = lettering.title_timing(text)
    shot = game.wait_for(lambda s: shows(title)(s) and lettering.shown(line, 100)(s),
                         SCREEN_TIMEOUT)
    sc.require(shot is not None, "the title letters the timing", game.grab())
    others = ["%s timing" % t for t in ("standard", "relaxed", "gentle", "unhurried")]
    expect_text(sc, reader, shot, line, text, [o for o in others if o != text])


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    instructions = pictures.screen_picture(sc.data, "instructions.png")
    field = pictures.Field(sc.data)
    game = sc.launch(faketime=CLOCK, before=SEED)
    game.wait_window(START_TIMEOUT)
    sc.require(game.wait_for(shows(title), START_TIMEOUT) is not None, "the title screen shows")

    # The first key also lets the page make sound.
    game.key("m")
    now = audio_until(game, lambda a: a["gain"] == 0 and a["state"] == "running")
    sc.expect(now["gain"] == 0 and now["state"] == "running",
              "M fades the music out (output %s, volume %s)" % (now["state"], now["gain"]))
    sc.expect("music = off" in stored(game, "stampedo/settings"),
              "M is kept in the page's storage: %r" % stored(game, "stampedo/settings"))
    now = audio_until(game, lambda a: a["level"] == 0, 5)
    sc.expect(now["level"] == 0, "muted, the output is silent (level %.4f)" % now["level"])
    game.key("m")
    now = audio_until(game, lambda a: a["gain"] == 1 and a["level"] > LEVEL)
    sc.expect(now["gain"] == 1 and now["level"] > LEVEL,
              "M again brings the music back (volume %s, level %.3f)" % (now["gain"], now["level"]))
    game.key("m")
    game.page(ANOTHER_TAB)

    # Held, T steps once: the page drops the key's repeats, as the desktop does.
    game.key("t", repeats=3)
    title_shows_timing(sc, game, title, "relaxed timing")
    sc.expect(stored(game, "stampedo/settings") == PLAYERS_AND_OURS,
              "T is kept in the page's storage, beside the player's and the other tab's lines: %r"
              % stored(game, "stampedo/settings"))

    walk_into_play(sc, title, instructions, field.shows)
    game.page(HIDE)
    shot = game.wait_for(lettering.shown(lettering.PAUSED), SCREEN_TIMEOUT)
    sc.require(shot is not None, "a hidden page pauses the game under lettering", game.grab())
    expect_text(sc, lettering.Reader(sc.data), shot, lettering.PAUSED, "paused",
                ["level 2", "game over"])
    hint_reader = lettering.Reader(sc.data, lettering.BEST_EM)
    hints = ["P or click to go on", "tap to go on"]
    expect_text(sc, hint_reader, shot, lettering.paused_hint(sc.data, hints[0]), hints[0],
                hints[1:] + ["paused"])
    sc.keep(shot, "paused")
    time.sleep(1.5)
    later = game.grab()
    sc.expect(pictures.mean_difference(shot, later) < 0.5
              and lettering.shown(lettering.PAUSED)(later),
              "the game stays paused on its own", later)
    game.click()
    sc.expect(game.wait_for(lambda s: lettering.amount(s, lettering.PAUSED[1]) == 0,
                            SCREEN_TIMEOUT) is not None, "a click goes on", game.grab())
    # After a finger's tap the paused screen asks for a tap.
    game.page(TAP)
    game.page(HIDE)
    shot = game.wait_for(lettering.shown(lettering.PAUSED), SCREEN_TIMEOUT)
    sc.require(shot is not None, "hidden again, the page pauses", game.grab())
    expect_text(sc, hint_reader, shot, lettering.paused_hint(sc.data, hints[1]), hints[1],
                hints[:1] + ["paused"])
    sc.keep(shot, "paused-touch")
    game.click()
    sc.expect(game.wait_for(lambda s: lettering.amount(s, lettering.PAUSED[1]) == 0,
                            SCREEN_TIMEOUT) is not None, "a click goes on", game.grab())

    over = lettering.shown(lettering.GAME_OVER)
    shot = game.wait_for(lambda s: over(s) and lettering.shown(lettering.BEST, 100)(s),
                         ESCAPE_TIMEOUT)
    sc.require(shot is not None, "the bull escapes; the game-over lines show", game.grab())
    sc.keep(shot, "game-over-best")
    expect_text(sc, lettering.Reader(sc.data, lettering.BEST_EM), shot, lettering.BEST,
                "best 12, relaxed timing",
                ["best 7, relaxed timing", "new best at relaxed timing!", "best 0, relaxed timing",
                 "best 12"])

    # A reload: the same page's storage, a new game.
    game.browser.open(game.site.url)
    time.sleep(1)
    game.wait_window(START_TIMEOUT)
    title_shows_timing(sc, game, title, "relaxed timing")
    now = json.loads(game.page(AUDIO))
    sc.expect(now["gain"] == 0, "after the reload the music is still off (volume %s)" % now["gain"])
    sc.expect(stored(game, "stampedo/best-scores") == "stampedo best scores 1\nrelaxed 12\n",
              "the other tab's best is still kept")
    sc.expect(game.error_output() == "", "nothing on the error stream: %r" % game.error_output())


if __name__ == "__main__":
    WebScenario("comforts").run(play)
