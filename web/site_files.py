"""Completes the browser build's site folder after the link: the page's
own files beside the game's (loader, fitting, manifest, icons), the data
file's size and hash written into the page, and the service worker with the
build's name and its list of files.

usage: site_files.py SITE_DIR WEB_DIR"""
import hashlib
import os
import shutil
import sys

PAGE_FILES = ["loader.js", "fit.js", "manifest.webmanifest"]
ICONS = ["icon-32.png", "icon-192.png", "icon-512.png"]
DATA = "index.data"


def fnv1a(data):
    """FNV-1a, 32 bits, as web/loader.js computes it."""
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return "%08x" % value


def main(site, web):
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(web, name), os.path.join(site, name))
    for name in ICONS:
        shutil.copyfile(os.path.join(web, "icons", name), os.path.join(site, name))

    with open(os.path.join(site, DATA), "rb") as f:
        data = f.read()
    page = os.path.join(site, "index.html")
    with open(page) as f:
        html = f.read()
    stamp = "%s %d %s" % (DATA, len(data), fnv1a(data))
    with open(page, "w") as f:
        f.write(html.replace("@STAMPEDO_DATA@", stamp))

    # Everything the page needs, under one name for this build.
    files = ["./"] + sorted(n for n in os.listdir(site) if n != "sw.js" and
                            os.path.isfile(os.path.join(site, n)))
    build = hashlib.sha256()
    for name in files[1:]:
        with open(os.path.join(site, name), "rb") as f:
            build.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read()
    listing = "[" + ", ".join('"%s"' % name for name in files) + "]"
    worker = worker.replace("@BUILD@", build.hexdigest()[:16]).replace("@FILES@", listing)
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main(*sys.argv[1:3])
