#!/usr/bin/env node
// The web page as a player keeps it, in headless Chromium at a phone's size:
// the browser finds it installable (manifest, icons, service worker), the
// Install button shows on the main menu where the browser offers one and
// asks the browser's own question when tapped, the game starts and flies
// with the server gone, and a new build replaces the kept one (its page at
// once, its files for the next offline start).
//
//   node tests/web/offline.js SITE_FOLDER [OUTPUT_FOLDER]
//
// CHROMIUM names the browser (default /usr/bin/chromium); PHONE_WIDTH and
// PHONE_HEIGHT another screen in CSS pixels (default 844x390). The site is
// served from a copy, so that the test can make a "new build" of it.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchPhone } = require('./phone-browser.js');
const { serve } = require('../../tools/web/serve.js');

const PHONE = { width: Number(process.env.PHONE_WIDTH || 844), height: Number(process.env.PHONE_HEIGHT || 390), scale: 3 };
const site = path.resolve(process.argv[2] || 'build-webapp/site');
const output = path.resolve(process.argv[3] || path.join(site, '..', 'offline'));

const steps = [];
function step(name) {
  steps.push(name);
  console.log('web offline: ' + name);
}

// Through the DevTools protocol, as the browser test does: Playwright's own
// evaluate and screenshot count as taps of the player's.
let devtools = null;
async function evaluate(fn, arg) {
  const { result, exceptionDetails } = await devtools.send('Runtime.evaluate', {
    expression: '(' + fn + ')(' + JSON.stringify(arg === undefined ? null : arg) + ')',
    returnByValue: true,
    awaitPromise: true,
  });
  if (exceptionDetails) throw new Error('in the page: ' + JSON.stringify(exceptionDetails.exception || exceptionDetails));
  return result.value;
}

let shots = 0;
async function shot(name) {
  const { data } = await devtools.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(output, String(++shots).padStart(2, '0') + '-' + name + '.png'), Buffer.from(data, 'base64'));
}

async function waitFor(page, fn, what, timeout = 20000, arg) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await evaluate(fn, arg).catch((error) => 'not yet: ' + error.message);
    if (last && !(typeof last === 'string' && last.startsWith('not yet'))) return last;
    await page.waitForTimeout(100);
  }
  throw new Error('timed out waiting for ' + what + '; last ' + JSON.stringify(last));
}

const state = (page, predicate, what) =>
  waitFor(page, `() => { const s = window.skyfray && window.skyfray.ready && window.skyfray.state(); return s && (${predicate})(s) ? s : null; }`, what);

// Width and height of a PNG, from its header.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  assert.strictEqual(bytes.toString('latin1', 1, 4), 'PNG', file + ' is a PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function checkManifestFiles(copy) {
  const manifest = JSON.parse(fs.readFileSync(path.join(copy, 'manifest.webmanifest'), 'utf8'));
  assert.strictEqual(manifest.display, 'fullscreen');
  assert.strictEqual(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  const sizes = manifest.icons.map((icon) => {
    const [width, height] = pngSize(path.join(copy, icon.src));
    assert.strictEqual(icon.sizes, width + 'x' + height, icon.src);
    return width;
  });
  for (const size of [192, 512]) assert(sizes.includes(size), 'an icon of ' + size + ' pixels');
}

// A server on the copy, on the same port each time (the same origin, so the
// same service worker and cache).
async function startServer(root, port) {
  const server = serve({ root, port, host: '127.0.0.1', quiet: true });
  await new Promise((resolve) => server.once('listening', resolve));
  return server;
}

function stopServer(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

async function keptFiles() {
  const names = await caches.keys();
  const kept = {};
  for (const name of names) kept[name] = (await (await caches.open(name)).keys()).length;
  return kept;
}

// The worker of the build that `build` names, active, with every file kept
// and no other build's cache left.
async function waitForKeptBuild(page, build, files) {
  return waitFor(page, `async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || registration.active.state !== 'activated' || registration.waiting || registration.installing) return null;
    const kept = await (${keptFiles})();
    return Object.keys(kept).length === 1 && kept['skyfray-${build}'] === ${files} ? kept : null;
  }`, 'the kept files of build ' + build, 30000);
}

async function main() {
  assert(fs.existsSync(path.join(site, 'build.json')), site + ' has no built page');
  fs.rmSync(output, { recursive: true, force: true });
  fs.mkdirSync(output, { recursive: true });
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-offline-'));
  const copy = path.join(top, 'site');
  fs.cpSync(site, copy, { recursive: true });
  const { build } = JSON.parse(fs.readFileSync(path.join(copy, 'build.json'), 'utf8'));
  const precache = JSON.parse(/const PRECACHE = (\[.*\]);/.exec(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1]);
  checkManifestFiles(copy);

  let server = await startServer(copy, 0);
  const port = server.address().port;
  const address = 'http://127.0.0.1:' + port + '/';
  const profile = path.join(top, 'chromium');
  const browser = await launchPhone(profile, PHONE);
  const problems = [];
  try {
    // Whether the browser itself offered the install, and the page's calls
    // of the offer's question (answered at once: no dialog in a test).
    await browser.addInitScript(() => {
      window.installOffered = false;
      window.installAsked = 0;
      window.addEventListener('beforeinstallprompt', () => (window.installOffered = true));
      if (window.BeforeInstallPromptEvent) {
        window.BeforeInstallPromptEvent.prototype.prompt = () => (++window.installAsked, Promise.resolve());
      }
    });
    const page = browser.pages()[0] || (await browser.newPage());
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    page.on('console', (message) => {
      console.log('  page: ' + message.text());
      if (/error|cannot|abort|not available|failed/i.test(message.text())) problems.push('console: ' + message.text());
    });
    devtools = await browser.newCDPSession(page);

    step('the first visit: the main menu, and the game kept for offline play');
    await page.goto(address);
    await state(page, (s) => s.menu === 'MainMenuMsg' && !s.transition, 'the main menu');
    const kept = await waitForKeptBuild(page, build, precache.length);
    console.log('  kept: ' + JSON.stringify(kept));
    const manifest = await devtools.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, [], 'the manifest reads cleanly');
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, [], 'the browser finds the page installable');

    step('the Install button: on the main menu where the browser offers it, a thumb wide, asking the browser');
    // The browser makes its offer when it is ready; a test that cannot wait
    // makes the same offer itself.
    const offered = await waitFor(page, () => window.installOffered || null, 'the browser\'s offer', 15000).catch(() => false);
    if (!offered) {
      console.log('  the browser made no offer: the test makes one');
      await evaluate(() => {
        const offer = new Event('beforeinstallprompt', { cancelable: true });
        offer.prompt = () => (++window.installAsked, Promise.resolve());
        offer.userChoice = Promise.resolve({ outcome: 'dismissed' });
        window.dispatchEvent(offer);
      });
    }
    const rect = await waitFor(page, () => {
      const button = document.getElementById('install');
      if (!button || button.hidden) return null;
      const r = button.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    }, 'the Install button', 5000);
    assert(rect.height >= 48 && rect.width >= 48, 'a thumb finds the button: ' + JSON.stringify(rect));
    assert(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= PHONE.width && rect.top + rect.height <= PHONE.height,
      'the button is on the screen: ' + JSON.stringify(rect));
    await shot('main-menu-install');
    await page.touchscreen.tap(rect.left + rect.width / 2, rect.top + rect.height / 2);
    await waitFor(page, () => window.installAsked === 1 || null, 'the browser\'s question', 5000);
    assert(await evaluate(() => document.getElementById('install').hidden), 'the button goes once tapped');
    await page.waitForTimeout(500);
    assert.strictEqual((await evaluate(() => window.skyfray.state())).menu, 'MainMenuMsg', 'the game did not take the tap');

    step('offline (the server stopped): the page reloads and reaches the main menu');
    await stopServer(server);
    await devtools.send('Network.enable');
    // What the page starts from offline is the worker's: the browser's
    // ordinary cache (which also holds the content-named files) is emptied.
    await devtools.send('Network.clearBrowserCache');
    await devtools.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(address);
    await state(page, (s) => s.menu === 'MainMenuMsg' && !s.transition, 'the main menu offline');
    await shot('offline-main-menu');

    step('offline: a mission from the address flies');
    await page.goto(address + '?mission=0-1-1&seed=1');
    const start = await state(page, (s) => s.mode === 'Play' && s.player && !s.transition, 'the flight offline');
    assert.strictEqual(start.mission, '0-1-1');
    const later = await state(page, `(s) => s.mode === 'Play' && s.player && s.player.x > ${start.player.x + 50}`, 'the plane moving');
    await shot('offline-flight');
    console.log('  flew from x ' + start.player.x + ' to ' + later.player.x);

    step('a new build: its page at once, its files kept, the old build\'s dropped');
    const next = build + '-next';
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Skyfray</title>', '<title>Skyfray, the next build</title>'));
    const worker = path.join(copy, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(JSON.stringify(build), JSON.stringify(next)));
    for (const name of ['index.html', 'sw.js']) for (const suffix of ['.gz', '.br']) fs.rmSync(path.join(copy, name + suffix), { force: true });
    await devtools.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server = await startServer(copy, port);
    await page.goto(address);
    assert.strictEqual(await page.title(), 'Skyfray, the next build', 'the new page shows online at once');
    await state(page, (s) => s.menu === 'MainMenuMsg', 'the main menu of the new build');
    await waitForKeptBuild(page, next, precache.length);

    step('offline again: the new build starts');
    await stopServer(server);
    server = null;
    await devtools.send('Network.clearBrowserCache');
    await devtools.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(address);
    assert.strictEqual(await page.title(), 'Skyfray, the next build');
    await state(page, (s) => s.menu === 'MainMenuMsg' && !s.transition, 'the main menu of the new build offline');

    // Offline too, every file the page asks for is there.
    if (problems.length) throw new Error('the page complained:\n  ' + problems.join('\n  '));
    console.log('web offline: passed');
  } finally {
    await browser.close();
    if (server) await stopServer(server);
    fs.rmSync(top, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error('web offline: FAILED at "' + (steps[steps.length - 1] || 'start') + '": ' + (error.stack || error));
  process.exit(1);
});
