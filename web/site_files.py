"""Makes the browser build's site folder from the linked game (index.html,
index.js, index.wasm, index.data), the page's own files and the credits
(the top folder's CREDITS, as credits.txt), with the game's VERSION in the
page's footer: every file but
the page and the service worker is named in the page with its version (a
hash of its bytes, `name?v=HASH`), so a browser or a cache may keep it for
good; the page carries the versions and sizes the loader checks; the
service worker gets the build's name and the list of files with their
checks; and compressed copies (gzip, and brotli where Python has it) go
beside the files they make smaller, for a server to send when the browser
takes them (web/serve.py).

usage: site_files.py GAME_DIR WEB_DIR SITE_DIR VERSION"""
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

try:
    import brotli
except ImportError:  # a site with gzip copies only
    brotli = None

GAME_FILES = ["index.js", "index.wasm", "index.data"]
PAGE_FILES = ["loader.js", "fit.js"]
ICONS = ["icon-32.png", "icon-192.png", "icon-512.png"]
MANIFEST = "manifest.webmanifest"
# The top folder's CREDITS, under a name a server sends as text.
CREDITS = "credits.txt"
# A compressed copy is kept only where it saves this much: the data file's
# pictures, font and music are compressed already.
WORTH_COMPRESSING = 0.9


def fnv1a(data):
    """FNV-1a, 32 bits, as web/fnv1a.js computes it."""
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return "%08x" % value


def version(data):
    return fnv1a(data)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def compress(path):
    """gzip (and brotli) copies beside the file, where they are worth it."""
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, 9, mtime=0)
    if len(packed) > WORTH_COMPRESSING * len(data):
        return
    write(path + ".gz", packed)
    if brotli is not None:
        write(path + ".br", brotli.compress(data, quality=11))


def make_site(game, web, site, release):
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)
    files = {}  # name in the site: its bytes

    def read(path):
        with open(path, "rb") as f:
            return f.read()

    for name in GAME_FILES:
        files[name] = read(os.path.join(game, name))
    fnv = read(os.path.join(web, "fnv1a.js"))
    for name in PAGE_FILES:
        files[name] = read(os.path.join(web, name))
    # The loader checks what it downloads with the same hash as the worker.
    files["loader.js"] = fnv + b"\n" + files["loader.js"]
    for name in ICONS:
        files[name] = read(os.path.join(web, "icons", name))
    files[CREDITS] = read(os.path.join(web, os.pardir, "CREDITS"))
    versions = {name: version(data) for name, data in files.items()}

    def versioned(name):
        return "%s?v=%s" % (name, versions[name])

    manifest = read(os.path.join(web, MANIFEST)).decode()
    for name in ICONS:
        manifest = manifest.replace('"%s"' % name, '"%s"' % versioned(name))
    files[MANIFEST] = manifest.encode()
    versions[MANIFEST] = version(files[MANIFEST])

    # The page: every file it names at its version, the checks the loader
    # makes, and the game's script with its integrity.
    page = read(os.path.join(game, "index.html")).decode().replace("@STAMPEDO_VERSION@", release)
    for name in versions:
        page = re.sub(r'((?:src|href)=")%s(")' % re.escape(name), r"\g<1>%s\g<2>" % versioned(name), page)
    script = files["index.js"]
    integrity = "sha384-" + base64.b64encode(hashlib.sha384(script).digest()).decode()
    page = page.replace('src="%s"' % versioned("index.js"),
                        'src="%s" integrity="%s"' % (versioned("index.js"), integrity))
    build = hashlib.sha256(json.dumps(sorted(versions.items())).encode() + page.encode()).hexdigest()[:16]
    stamp = {"build": build,
             "files": {name: {"v": versions[name], "size": len(files[name])} for name in GAME_FILES}}
    page = page.replace("@STAMPEDO_BUILD@", json.dumps(stamp, sort_keys=True))
    files["index.html"] = page.encode()

    # The service worker: the page and every file, each with its size and
    # hash, under the build's name.
    listing = [{"url": "./", "size": len(files["index.html"]), "hash": version(files["index.html"])}]
    listing += [{"url": versioned(name), "size": len(files[name]), "hash": versions[name]}
                for name in sorted(versions)]
    worker = read(os.path.join(web, "sw.js")).decode()
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(listing, indent=1))
    files["sw.js"] = fnv + b"\n" + worker.encode()

    for name, data in files.items():
        write(os.path.join(site, name), data)
        if not name.endswith(".png"):
            compress(os.path.join(site, name))
    return stamp


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    make_site(*sys.argv[1:5])
