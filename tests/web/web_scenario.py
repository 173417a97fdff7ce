"""The desktop scenarios' record and checks (tests/e2e/scenario.py) with the
page in place of the binary: the first argument is the built site's folder.
Also what the page tests read from the page: its panel and its music."""
import scenario
from page_player import PageGame

# The page's panel (loading, a failed start, the end) as a page script
# giving JSON.
PANEL = """JSON.stringify({
  shown: !document.getElementById('panel').hidden,
  title: document.getElementById('panel-title').textContent,
  text: document.getElementById('panel-text').textContent,
  button: document.getElementById('panel-button').hidden ? null
          : document.getElementById('panel-button').textContent,
  focused: document.activeElement && document.activeElement.id,
  frames: (window.Module && Module.frames) || 0,
  progress: document.getElementById('progress').hidden ? null
            : document.getElementById('progress-bar').style.width,
})"""

LEVEL = 0.01  # root mean square of the output: clearly not silence


def audio_script(fields):
    """A page script giving the music's state as JSON: `level`, the root mean
    square of what the analyser hears now, and the object members `fields`
    (JavaScript over `audio`, the page's Web Audio, and `stream`, the stream
    playing, if any)."""
    return """(() => {
  const audio = Module.gameAudio;
  const stream = audio && audio.streams[audio.playing];
  const samples = new Float32Array(audio.analyser.fftSize);
  audio.analyser.getFloatTimeDomainData(samples);
  let sum = 0;
  for (const v of samples) sum += v * v;
  return JSON.stringify({level: Math.sqrt(sum / samples.length), %s});
})()""" % fields


class WebScenario(scenario.Scenario):
    def launch(self, data=None, faketime=None, before=""):
        self.game = PageGame(self.binary, faketime, before)
        return self.game
