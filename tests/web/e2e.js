#!/usr/bin/env node
// The web build end to end, in headless Chromium with real touch: a phone's
// screen (844x390 CSS pixels at 3 device pixels each), the first mission
// from the page's address, two fingers at once (the gun button held while
// the joystick steers), the pause button, the browser's back, the page held
// upright, Escape, and progress surviving a reload.
// Screenshots of every step land in the output folder.
//
//   node tests/web/e2e.js SITE_FOLDER [OUTPUT_FOLDER]
//
// CHROMIUM names the browser (default /usr/bin/chromium).
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../tools/web/serve.js');

const PHONE = { width: 844, height: 390, scale: 3 };
// Where the controls sit on that screen, in CSS pixels (the layout the game
// makes for 2532x1170 device pixels, joystick controls).
const STICK = { x: 85, y: 304, radius: 55 };
const GUN = { x: 797, y: 301 };
const PAUSE = { x: 813, y: 31 };

const site = path.resolve(process.argv[2] || 'build-webapp/site');
const output = path.resolve(process.argv[3] || path.join(site, '..', 'e2e'));

const steps = [];
function step(name) {
  steps.push(name);
  console.log('web e2e: ' + name);
}

async function shot(page, name) {
  const file = path.join(output, String(steps.length).padStart(2, '0') + '-' + name + '.png');
  await page.screenshot({ path: file });
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.skyfray && window.skyfray.firstFrameAt, null, { timeout: 30000 });
  return page.evaluate(() => window.skyfray.firstFrameAt);
}

async function state(page) {
  return page.evaluate(() => window.skyfray.state());
}

async function waitForState(page, predicate, what, timeout = 15000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error('timed out waiting for ' + what + '; last state ' + JSON.stringify(last));
}

// Real multi-touch through the DevTools protocol: each call gives every
// finger still on the screen.
function fingers(cdp) {
  const down = new Map();
  const send = (type) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: [...down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 })),
    });
  return {
    press: (id, x, y) => (down.set(id, { x, y }), send('touchStart')),
    move: (id, x, y) => (down.set(id, { x, y }), send('touchMove')),
    lift: (id) => (down.delete(id), send('touchEnd')),
  };
}

async function serverRefusesPathsOutsideTheSite(port) {
  for (const bad of ['/..%2f..%2fetc%2fpasswd', '/%2e%2e/%2e%2e/etc/passwd', '/index.html%00.png']) {
    const response = await fetch('http://127.0.0.1:' + port + bad);
    assert.notStrictEqual(response.status, 200, bad + ' was served');
  }
  const wasm = await fetch('http://127.0.0.1:' + port + '/skyfray.wasm');
  assert.strictEqual(wasm.headers.get('content-type'), 'application/wasm');
}

async function main() {
  assert(fs.existsSync(path.join(site, 'index.html')), site + ' has no built page');
  fs.rmSync(output, { recursive: true, force: true });
  fs.mkdirSync(output, { recursive: true });
  const sizes = {};
  for (const name of ['skyfray.wasm', 'skyfray.data', 'skyfray.js']) {
    const bytes = fs.readFileSync(path.join(site, name));
    sizes[name] = { bytes: bytes.length, gzipped: require('zlib').gzipSync(bytes, { level: 9 }).length };
  }

  const server = serve({ root: site, port: 0, host: '127.0.0.1' });
  await new Promise((resolve) => server.once('listening', resolve));
  const port = server.address().port;
  await serverRefusesPathsOutsideTheSite(port);

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking'],
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale,
    hasTouch: true,
    isMobile: true,
  });
  const problems = [];
  try {
    // The player chose the joystick on an earlier visit.
    await browser.addInitScript(() => {
      if (!localStorage.getItem('skyfray.control')) localStorage.setItem('skyfray.control', 'i:1');
    });
    // Counts the page's wake lock requests.
    await browser.addInitScript(() => {
      window.wakeLockRequests = [];
      if (!navigator.wakeLock) return;
      const request = navigator.wakeLock.request.bind(navigator.wakeLock);
      navigator.wakeLock.request = (type) => (window.wakeLockRequests.push(type), request(type));
    });
    const page = browser.pages()[0] || (await browser.newPage());
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    page.on('console', (message) => {
      console.log('  page: ' + message.text());
      if (/error|cannot|abort/i.test(message.text())) problems.push('console: ' + message.text());
    });

    step('load the first mission at phone size');
    await page.goto('http://127.0.0.1:' + port + '/?mission=0-1-1&seed=1');
    const firstFrame = await waitForFirstFrame(page);
    const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepStrictEqual(canvas, [PHONE.width * PHONE.scale, PHONE.height * PHONE.scale], 'canvas at device pixels');
    const start = await waitForState(page, (s) => s.mode === 'Play' && s.player, 'the mission to fly');
    assert.strictEqual(start.mission, '0-1-1');
    await shot(page, 'mission-start');

    step('fly: one finger holds the gun, another steers up and ahead');
    await page.evaluate(() => window.skyfray.resetFrameStats());
    const cdp = await browser.newCDPSession(page);
    const touch = fingers(cdp);
    await touch.press(1, GUN.x, GUN.y);
    await touch.press(2, STICK.x, STICK.y);
    for (let i = 1; i <= 5; ++i) {
      await touch.move(2, STICK.x + (STICK.radius * 0.75 * i) / 5, STICK.y - (STICK.radius * 0.75 * i) / 5);
    }
    let mostObjects = start.objs;
    const flightEnds = Date.now() + 4000;
    while (Date.now() < flightEnds) {
      await page.waitForTimeout(250);
      mostObjects = Math.max(mostObjects, (await state(page)).objs);
    }
    await shot(page, 'flying-and-firing');
    const flying = await state(page);
    const wakeLocks = await page.evaluate(() => (navigator.wakeLock ? window.wakeLockRequests : null));
    await touch.lift(2);
    await touch.lift(1);
    const frames = await page.evaluate(() => window.skyfray.frameStats());

    assert(flying.player, 'the plane is still there');
    assert.strictEqual(flying.mode, 'Play');
    assert(flying.player.y < start.player.y - 20, 'the plane climbed: ' + JSON.stringify([start.player, flying.player]));
    assert(flying.player.x > start.player.x + 100, 'the plane flew ahead');
    assert(mostObjects > start.objs + 3, 'the guns fired: ' + start.objs + ' objects, at most ' + mostObjects);
    if (wakeLocks) assert.deepStrictEqual(wakeLocks, ['screen'], 'the screen is kept on while flying');

    step('pause with the pause button');
    await page.touchscreen.tap(PAUSE.x, PAUSE.y);
    const paused = await waitForState(page, (s) => s.mode === 'Paused', 'the pause menu');
    await shot(page, 'paused');
    const stillPaused = await state(page);
    assert.strictEqual(stillPaused.mode, 'Paused');
    assert.strictEqual(stillPaused.player.x, paused.player.x, 'the world stands still while paused');

    step('the browser back goes back into the flight from the pause menu');
    await page.evaluate(() => history.back());
    await waitForState(page, (s) => s.mode === 'Play', 'the flight after back');
    await shot(page, 'back-to-flight');

    step('held upright, the page shows "turn your phone" and the game pauses');
    const turnPicture = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.strictEqual(await turnPicture(), 'none');
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    const upright = await waitForState(page, (s) => s.mode === 'Paused', 'the pause while upright');
    assert.strictEqual(await turnPicture(), 'flex');
    await shot(page, 'upright');
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none');
    const turned = await state(page);
    assert.strictEqual(turned.mode, 'Paused', 'turning back leaves the game in its pause menu');
    assert.strictEqual(turned.player.x, upright.player.x);
    await shot(page, 'turned-back');

    step('Escape goes back into the flight');
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => s.mode === 'Play', 'the flight after Escape');

    step('reload: progress stored in localStorage survives');
    const stored = await page.evaluate(() => ({ ...localStorage }));
    // The mission's status key (campaign 0), stored as started.
    const statusKeys = Object.keys(stored).filter((key) => key.startsWith('skyfray.status__0_'));
    assert.strictEqual(statusKeys.length, 1, 'one mission status stored: ' + JSON.stringify(stored));
    assert.strictEqual(stored[statusKeys[0]], 'i:0', 'the started mission is stored');
    await page.reload();
    await waitForFirstFrame(page);
    const reloaded = await waitForState(page, (s) => s.mode === 'Play' && s.player, 'the mission after the reload');
    assert.strictEqual(reloaded.status, 0, 'the mission reads as started');
    const after = await page.evaluate(() => ({ ...localStorage }));
    assert.strictEqual(after[statusKeys[0]], 'i:0');
    assert.strictEqual(after['skyfray.control'], 'i:1');
    await shot(page, 'reloaded');

    if (problems.length) throw new Error('the page complained:\n  ' + problems.join('\n  '));
    const report = { sizes, firstFrameMs: Math.round(firstFrame), canvas, wakeLocks, frames };
    fs.writeFileSync(path.join(output, 'report.json'), JSON.stringify(report, null, 2) + '\n');
    console.log('web e2e: passed; ' + JSON.stringify(report));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error('web e2e: FAILED at "' + (steps[steps.length - 1] || 'start') + '": ' + (error.stack || error));
  process.exit(1);
});
