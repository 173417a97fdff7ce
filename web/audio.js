// Web Audio for the game's audio layer (web/AudioLayerWeb.cpp): a stream is a
// whole MP3 file from the preloaded data, decoded by the browser and played
// by a buffer source through its own gain (the volume) and an analyser
// (which lets the page and its tests see the level) to the output.
mergeInto(LibraryManager.library, {
  $WebAudio: {
    context: null,
    analyser: null,
    streams: {},
    nextHandle: 1,
    playing: 0,

    start: function(handle) {
      var stream = WebAudio.streams[handle];
      if (!stream || !stream.buffer || stream.source) return;
      var source = WebAudio.context.createBufferSource();
      source.buffer = stream.buffer;
      source.loop = stream.loop;
      source.connect(stream.gain);
      source.start();
      stream.source = source;
    },

    stop: function(handle) {
      var stream = WebAudio.streams[handle];
      if (stream && stream.source) {
        stream.source.stop();
        stream.source.disconnect();
        stream.source = null;
      }
    },
  },

  webAudioInit__deps: ['$WebAudio'],
  webAudioInit: function(rate) {
    if (WebAudio.context) return 1;
    // The loader opens the output while the files download (web/loader.js):
    // opening it can take a good part of a second, which the game's start
    // would otherwise wait for. The browser resamples the music to its rate.
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    WebAudio.context = Module['audioContext'] || null;
    if (!WebAudio.context) {
      if (!AudioContextClass) return 0;
      try {
        WebAudio.context = new AudioContextClass({sampleRate: rate});
      } catch (e) {
        return 0;
      }
    }
    WebAudio.analyser = WebAudio.context.createAnalyser();
    WebAudio.analyser.connect(WebAudio.context.destination);
    // Browsers hold the output until the player acts on the page: a click,
    // a key, or a finger lifted (the game's pointer events keep the mouse
    // events that would follow a touch from happening).
    var resume = function() {
      if (WebAudio.context.state === 'suspended') WebAudio.context.resume();
    };
    ['pointerdown', 'pointerup', 'mousedown', 'keydown', 'touchstart', 'touchend'].forEach(function(type) {
      window.addEventListener(type, resume, true);
    });
    Module['gameAudio'] = WebAudio;
    return 1;
  },

  webAudioOpen__deps: ['$WebAudio', '$FS'],
  webAudioOpen: function(pathPointer, loop) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(pathPointer));
    } catch (e) {
      return 0;
    }
    var handle = WebAudio.nextHandle++;
    var stream = {buffer: null, loop: loop != 0, source: null, wanted: false,
                  gain: WebAudio.context.createGain()};
    stream.gain.connect(WebAudio.analyser);
    WebAudio.streams[handle] = stream;
    // Decoding takes a moment: a stream asked to play before it is ready
    // starts once it is. One that cannot be decoded stays silent.
    WebAudio.context.decodeAudioData(bytes.slice().buffer).then(function(buffer) {
      stream.buffer = buffer;
      if (stream.wanted && WebAudio.streams[handle] === stream) WebAudio.start(handle);
    }, function() {});
    return handle;
  },

  webAudioPlay__deps: ['$WebAudio'],
  webAudioPlay: function(handle, restart) {
    var stream = WebAudio.streams[handle];
    if (!stream) return 0;
    if (WebAudio.playing && (WebAudio.playing != handle || restart)) WebAudio.stop(WebAudio.playing);
    WebAudio.playing = handle;
    stream.wanted = true;
    WebAudio.start(handle);
    return 1;
  },

  webAudioSlide__deps: ['$WebAudio'],
  webAudioSlide: function(handle, value, timeMs) {
    var stream = WebAudio.streams[handle];
    if (!stream) return 0;
    var volume = stream.gain.gain;
    var now = WebAudio.context.currentTime;
    value = Math.max(0, Math.min(1, value));
    volume.cancelScheduledValues(now);
    volume.setValueAtTime(volume.value, now);
    if (timeMs > 0) {
      volume.linearRampToValueAtTime(value, now + timeMs / 1000);
    } else {
      volume.setValueAtTime(value, now);
    }
    return 1;
  },

  webAudioFree__deps: ['$WebAudio'],
  webAudioFree: function(handle) {
    if (!WebAudio.streams[handle]) return 0;
    WebAudio.stop(handle);
    WebAudio.streams[handle].gain.disconnect();
    if (WebAudio.playing == handle) WebAudio.playing = 0;
    delete WebAudio.streams[handle];
    return 1;
  },
});
