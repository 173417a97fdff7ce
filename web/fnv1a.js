// FNV-1a, 32 bits, over bytes that may come in pieces: quick in plain script,
// and a changed or shortened file changes it. The loader checks the game's
// files with it and the service worker what it keeps; web/site_files.py
// records each file's value at build time.
function stampedoFnv1a(bytes, hash) {
  hash = hash === undefined ? 0x811c9dc5 : hash;
  for (var i = 0; i < bytes.length; ++i) {
    hash = Math.imul(hash ^ bytes[i], 0x01000193);
  }
  return hash >>> 0;
}

function stampedoHex(hash) {
  return ('0000000' + hash.toString(16)).slice(-8);
}
