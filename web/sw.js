// The service worker, for offline play: keeps one build of the page in a
// cache named after the build, and only files whose size and hash match the
// build's (web/site_files.py writes them in, with the build's name), so a
// damaged download never replaces a good copy. It takes what the page has
// already fetched (the files the page hands over, or the browser's HTTP
// cache) rather than a second copy. The page comes from the network when it
// answers within a few seconds, so a new version is seen at once, and from
// the cache when not; every other file of the build, whose name carries its
// version, comes from the cache first. A new build installs beside the old
// one and drops it once its own files are all there and checked.
var BUILD = '@BUILD@';
var CACHE = 'stampedo-' + BUILD;
var FILES = @FILES@;
var PAGE_TIMEOUT_MS = 3000;

var SCOPE_PATH = new URL('./', self.location).pathname;
var wanted = {};
FILES.forEach(function(file) { wanted[new URL(file.url, self.location).href] = file; });

// The response's bytes as a fresh response, if they are the file's; else null.
function checked(response, file) {
  if (!response || !response.ok) return Promise.resolve(null);
  var type = response.headers.get('Content-Type');
  return response.arrayBuffer().then(function(data) {
    var bytes = new Uint8Array(data);
    if (bytes.length !== file.size || stampedoHex(stampedoFnv1a(bytes)) !== file.hash) return null;
    return new Response(data, {headers: type ? {'Content-Type': type} : {}});
  }, function() { return null; });
}

// One file into the cache: from any cache of this site that holds it whole
// (handed over by the page, or kept by an earlier build), else from the
// browser's HTTP cache, else from the network.
function keep(cache, file) {
  var fetched = function(mode) {
    return fetch(file.url, {cache: mode}).then(function(response) {
      return checked(response, file);
    }, function() { return null; });
  };
  return caches.match(file.url).then(function(held) {
    return held ? checked(held, file) : null;
  }).then(function(good) {
    return good || fetched('force-cache');
  }).then(function(good) {
    return good || fetched('reload');
  }).then(function(good) {
    if (!good) throw new Error(file.url + ' is missing or damaged');
    return cache.put(file.url, good);
  });
}

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return Promise.all(FILES.map(function(file) { return keep(cache, file); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('stampedo-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() {
    return self.clients.claim();
  }).then(function() {
    return self.clients.matchAll({type: 'window'});
  }).then(function(clients) {
    clients.forEach(function(client) { client.postMessage({stampedoBuild: BUILD}); });
  }));
});

// The network's page if it comes in time, else this build's.
function page(request) {
  var network = fetch(request);
  var late = new Promise(function(resolve) { setTimeout(resolve, PAGE_TIMEOUT_MS); });
  var answered = network.then(function(response) { return response; }, function() { return null; });
  return Promise.race([answered, late]).then(function(response) {
    if (response && response.ok) return response;
    return caches.open(CACHE).then(function(cache) {
      return cache.match('./');
    }).then(function(cached) {
      return cached || response || network;
    });
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    var path = new URL(request.url).pathname;
    if (path === SCOPE_PATH || path === SCOPE_PATH + 'index.html') event.respondWith(page(request));
    return;
  }
  // "Try again" asks the network; so does anything not of this build.
  if (request.cache === 'reload' || request.cache === 'no-store' || !wanted[request.url]) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request);
  }).then(function(cached) {
    return cached || fetch(request);
  }));
});
