// The service worker: keeps every file of one build of the page in a cache
// named after that build, and answers from it first, so a game visited once
// plays with no network. A new build comes with a new name: its files are
// cached afresh and the old build's cache is dropped. web/site_files.py fills in
// the name and the list when the page is built.
var CACHE = 'stampedo-@BUILD@';
var FILES = @FILES@;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('stampedo-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(cached) {
      return cached || fetch(request);
    });
  }));
});
