// A browser session for the tests: the built page served over HTTP on the
// loopback interface, Debian's Chromium headless with a fresh profile, and
// what the page says on its console.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the files of one folder, nothing above it, on 127.0.0.1.
function serve(site) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=user-gesture-required', '--window-size=1000,800',
];

class Session {
  static async open(site, options = {}) {
    const session = new Session();
    session.server = await serve(path.resolve(site));
    session.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stampedo-chromium-'));
    session.browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: [...CHROMIUM_FLAGS, `--user-data-dir=${session.profile}`],
      defaultViewport: {width: 1000, height: 800},
    });
    session.page = await session.browser.newPage();
    session.console = [];
    session.errors = [];
    session.page.on('console', (message) => session.console.push(`${message.type()}: ${message.text()}`));
    session.page.on('pageerror', (error) => session.errors.push(String(error)));
    if (options.beforeLoad) {
      await session.page.evaluateOnNewDocument(options.beforeLoad, ...(options.beforeLoadArgs || []));
    }
    session.url = `http://127.0.0.1:${session.server.address().port}/`;
    return session;
  }

  async close() {
    if (this.browser) await this.browser.close();
    if (this.server) this.server.close();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

module.exports = {Session};
