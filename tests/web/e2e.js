#!/usr/bin/env node
// The web build end to end, in headless Chromium with real touch: a phone's
// screen (844x390 CSS pixels at 3 device pixels each), the way a player goes
// (splash, main menu, map, the first mission's help and pre-flight screen,
// the flight), the sound the first tap starts, two fingers at once (the gun
// button held while the joystick steers), the pause button, the browser's
// back, the page hidden and shown, Escape, the page held upright, back to
// the map, and progress surviving a reload into the mission the address
// names.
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
const { launchPhone } = require('./phone-browser.js');
const { serve } = require('../../tools/web/serve.js');

const PHONE = { width: 844, height: 390, scale: 3 };
// A phone draws at most two device pixels per CSS pixel: the game's picture
// and the canvas at its start.
const DRAWN = 2;
// Where the controls sit on that screen, in CSS pixels (the layout the game
// makes for 1688x780 pixels, joystick controls).
const STICK = { x: 85, y: 304, radius: 55 };
const GUN = { x: 797, y: 301 };
const PAUSE = { x: 813, y: 31 };

const site = path.resolve(process.argv[2] || 'build-webapp/site');
const output = path.resolve(process.argv[3] || path.join(site, '..', 'e2e'));
// The game's files under the content names the build gave them.
const builtName = (name) => JSON.parse(fs.readFileSync(path.join(site, 'build.json'), 'utf8')).files[name] || name;

const steps = [];
function step(name) {
  steps.push(name);
  console.log('web e2e: ' + name);
}

// Through the DevTools protocol too: Playwright's screenshot counts as a tap.
let shots = 0;
async function shot(page, name) {
  const file = path.join(output, String(++shots).padStart(2, '0') + '-' + name + '.png');
  const { data } = await devtools.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(file, Buffer.from(data, 'base64'));
}

// Runs `fn` in the page through the DevTools protocol. Playwright's own
// evaluate counts as a tap of the player's, and Chromium then lets the page
// play sound before any real tap; this one does not.
let devtools = null;
async function evaluate(fn, arg) {
  const { result, exceptionDetails } = await devtools.send('Runtime.evaluate', {
    expression: '(' + fn + ')(' + JSON.stringify(arg === undefined ? null : arg) + ')',
    returnByValue: true,
    awaitPromise: true,
  });
  if (exceptionDetails) {
    throw new Error('in the page: ' + JSON.stringify(exceptionDetails.exception || exceptionDetails));
  }
  return result.value;
}

async function waitForFirstFrame(page) {
  const until = Date.now() + 30000;
  let at;
  while (!(at = await evaluate(() => window.skyfray && window.skyfray.firstFrameAt)) && Date.now() < until) {
    await page.waitForTimeout(50);
  }
  assert(at, 'the page drew no frame');
  return at;
}

async function state(page) {
  return evaluate(() => window.skyfray.state());
}

async function waitForState(page, predicate, what, timeout = 15000, every = 100) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(every);
  }
  throw new Error('timed out waiting for ' + what + '; last state ' + JSON.stringify(last));
}

// A screen on show and at rest, its items ready for a finger.
async function waitForScreen(page, name) {
  return waitForState(page, (s) => s.menu === name && !s.transition, name);
}

// A real tap in the middle of the item the screen's state names (its
// rectangle is in the canvas's device pixels).
async function tapItem(page, screen, which) {
  const item = screen.items.find(which);
  assert(item, 'no such item on ' + screen.menu + ': ' + JSON.stringify(screen.items));
  const [x, y, w, h] = item.rect;
  await page.touchscreen.tap((x + w / 2) / DRAWN, (y + h / 2) / DRAWN);
}

// The page's sound: emscripten's OpenAL on one Web Audio context.
function hasSound() {
  return typeof AL !== 'undefined' && !!AL.contexts && Object.values(AL.contexts).some((c) => c && c.audioCtx);
}

async function audioState(page) {
  return evaluate(() => Object.values(AL.contexts).find((c) => c && c.audioCtx).audioCtx.state);
}

async function waitForAudio(page, wanted, what) {
  const until = Date.now() + 5000;
  let last;
  while ((last = await audioState(page)) !== wanted && Date.now() < until) await page.waitForTimeout(50);
  assert.strictEqual(last, wanted, what);
}

function listenToSound() {
  const context = Object.values(AL.contexts).find((c) => c && c.audioCtx);
  window.soundListener = context.audioCtx.createAnalyser();
  window.soundListener.fftSize = 2048;
  context.gain.connect(window.soundListener);
}

// The root mean square of the last 2048 samples the page played.
function soundLevel() {
  const samples = new Float32Array(window.soundListener.fftSize);
  window.soundListener.getFloatTimeDomainData(samples);
  return Math.sqrt(samples.reduce((sum, v) => sum + v * v, 0) / samples.length);
}

// Headless Chromium always shows its pages, so hiding one (another tab, the
// phone's home screen) is played to it: the document says it is hidden and
// tells its listeners, as a browser does.
async function setPageHidden(page, hidden) {
  await evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    const visibility = hidden ? 'hidden' : 'visible';
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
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
  const wasm = await fetch('http://127.0.0.1:' + port + '/' + builtName('skyfray.wasm'));
  assert.strictEqual(wasm.headers.get('content-type'), 'application/wasm');
}

// The motion sensor's reading (accelerationIncludingGravity, m/s², in the
// device's frame) of a phone whose nose tilt is `nose` radians (negative:
// nose up), shown at screen.orientation.angle `angle`.
function deviceMotionFor(nose, angle) {
  let [x, y, z] = [-9.80665 * Math.sin(nose), 0, 9.80665 * Math.cos(nose)];
  const turns = ((Math.round((angle - 90) / 90) % 4) + 4) % 4;
  for (let i = 0; i < turns; ++i) [x, y] = [y, -x];
  return { x, y, z };
}

// Motion events at 60 a second, as a phone's sensor sends them, until the next call.
async function holdPhoneAt(nose) {
  const angle = await evaluate(() => (screen.orientation ? screen.orientation.angle : 0));
  await evaluate((reading) => {
    clearInterval(window.motionSender);
    window.motionSender = setInterval(() => {
      window.dispatchEvent(
        new DeviceMotionEvent('devicemotion', {
          accelerationIncludingGravity: reading,
          acceleration: { x: 0, y: 0, z: 0 },
          rotationRate: { alpha: 0, beta: 0, gamma: 0 },
          interval: 16,
        }),
      );
    }, 16);
  }, deviceMotionFor(nose, angle));
}

// Items another program left in the page's storage, then the first mission
// from the address with tilt steering (the default) flown by the motion
// sensor, and the browser's back twice before any tap.
async function storedItemsTiltAndBack(page, port, consoleLines) {
  step('stored items holding a NUL or a lone surrogate are left alone, and the stars stay');
  await evaluate(() => {
    localStorage.setItem('skyfray.a', 's:x' + String.fromCharCode(0) + 'y');
    localStorage.setItem('skyfray.status__0_0', 'i:7');
    localStorage.setItem('skyfray.b', 's:' + String.fromCharCode(0xd800));
    localStorage.setItem('skyfray.control', 'i:0');
  });
  const logged = consoleLines.length;
  await page.goto('http://127.0.0.1:' + port + '/?mission=0-1-1&seed=1');
  await waitForFirstFrame(page);
  const start = await waitForState(page, (s) => s.mode === 'Play' && s.player && !s.transition, 'the flight');
  assert.strictEqual(start.status, 7, 'the three stars read');
  const left = await evaluate(() => ({
    a: localStorage.getItem('skyfray.a') === 's:x' + String.fromCharCode(0) + 'y',
    b: localStorage.getItem('skyfray.b') === 's:' + String.fromCharCode(0xd800),
    status: localStorage.getItem('skyfray.status__0_0'),
  }));
  assert.deepStrictEqual(left, { a: true, b: true, status: 'i:7' }, 'the items as they were');
  const named = consoleLines.slice(logged).filter((line) => line.includes('left alone'));
  assert.deepStrictEqual(named, ['preferences: localStorage item "skyfray.b": holds a lone surrogate; left alone']);

  step('tilt steers: the motion sensor climbs the plane, then dives it');
  await holdPhoneAt(-0.5);
  let climbed = start;
  for (const until = Date.now() + 5000; Date.now() < until && climbed.player.y >= start.player.y - 60; )
    climbed = await waitForState(page, (s) => s.player, 'the flight', 1000, 100);
  await holdPhoneAt(0.5);
  let dived = climbed;
  for (const until = Date.now() + 5000; Date.now() < until && dived.player.y <= climbed.player.y + 30; )
    dived = await waitForState(page, (s) => s.player, 'the flight', 1000, 100);
  await holdPhoneAt(0);
  await evaluate(() => clearInterval(window.motionSender));
  assert(climbed.player.y < start.player.y - 60, 'the plane climbed: ' + JSON.stringify([start.player, climbed.player]));
  assert(dived.player.y > climbed.player.y + 30, 'the plane dived: ' + JSON.stringify([climbed.player, dived.player]));
  await shot(page, 'tilt-flight');

  step("the browser's back twice in flight, before any tap: still in the game");
  await evaluate(() => (window.theSamePage = true));
  await evaluate(() => history.back());
  await waitForState(page, (s) => s.mode === 'Paused', 'the pause menu after back');
  await evaluate(() => history.back());
  await waitForState(page, (s) => s.mode === 'Play', 'the flight after a second back');
  await evaluate(() => history.back());
  await waitForState(page, (s) => s.mode === 'Paused', 'the pause menu after a third back');
  assert(await evaluate(() => window.theSamePage === true && location.search.includes('mission=0-1-1')));
  await shot(page, 'after-three-backs');
  return { startY: start.player.y, climbedY: climbed.player.y, divedY: dived.player.y };
}

// Two tabs of the game: what one stores the other hears, and a copy that does
// not listen cannot take stars back.
async function twoTabs(browser, page, port, watchConsole) {
  step('two tabs: the stars won in one are heard in the other, and neither goes back');
  const other = await browser.newPage();
  watchConsole(other);
  const otherTools = await browser.newCDPSession(other);
  const mine = devtools;
  const inOther = async (fn) => {
    devtools = otherTools;
    try {
      return await fn();
    } finally {
      devtools = mine;
    }
  };
  await other.goto('http://127.0.0.1:' + port + '/?mission=0-1-2&seed=1');
  await inOther(async () => {
    await waitForFirstFrame(other);
    const flying = await waitForState(other, (s) => s.mode === 'Play' && s.player, 'the second mission in the other tab');
    assert.strictEqual(flying.status, 0, 'the mission reads as started');
  });
  // The first tab stores two stars for it.
  await evaluate(() => localStorage.setItem('skyfray.status__0_1', 'i:3'));
  await inOther(() => waitForState(other, (s) => s.status === 3, 'the other tab to hear the stars'));
  // A copy of the game that does not listen writes "started" over them.
  await evaluate(() => localStorage.setItem('skyfray.status__0_1', 'i:0'));
  let stored;
  for (let i = 0; i < 50 && (stored = await evaluate(() => localStorage.getItem('skyfray.status__0_1'))) !== 'i:3'; ++i)
    await page.waitForTimeout(100);
  assert.strictEqual(stored, 'i:3', 'the tab that knows the stars writes them again');
  await other.close();
}

async function staleLinks(page, port, consoleLines) {
  for (const mission of ['9-9-9', '0-1-99']) {
    step('a link to mission ' + mission + ', which the game does not have, opens the map');
    await page.goto('http://127.0.0.1:' + port + '/?mission=' + mission + '&seed=1');
    await waitForFirstFrame(page);
    await waitForScreen(page, 'CampaignMenuMsg');
    assert(
      consoleLines.some((line) => line.includes('mission "' + mission + '": no such mission')),
      'the console names the mission',
    );
    await shot(page, 'stale-link-' + mission);
  }
  step('a NUL in the address is refused like any bad value');
  await page.goto('http://127.0.0.1:' + port + '/?mission=0-1-1%00&seed=1');
  await waitForFirstFrame(page);
  const shown = await waitForState(page, (s) => s.menu === 'MainMenuMsg', 'the main menu');
  assert.strictEqual(shown.player, null, 'no mission flies');
  assert(consoleLines.some((line) => line.includes('page address: mission=0-1-1%00')), 'the console names the option');
}

// Loading with the phone upright: the loading bar shows over the "turn your
// phone" picture, and a tap on that picture starts no sound.
async function loadingUpright(page, port) {
  step('loading upright: the bar shows, and a tap on the turn picture starts no sound');
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/skyfray.data', async (route) => {
    await held;
    await route.continue().catch(() => {});
  });
  await page.goto('http://127.0.0.1:' + port + '/?seed=1', { waitUntil: 'domcontentloaded' });
  const onTop = await evaluate(() => {
    const bar = document.querySelector('#loading .bar').getBoundingClientRect();
    const top = document.elementFromPoint(bar.x + bar.width / 2, bar.y + bar.height / 2);
    return top ? top.closest('#loading, #turn').id : null;
  });
  await shot(page, 'loading-upright');
  release();
  assert.strictEqual(onTop, 'loading', 'the loading bar is on top');
  await waitForFirstFrame(page);
  await page.unroute('**/skyfray.data');
  await waitForState(page, (s) => s.menu === 'MainMenuMsg', 'the main menu behind the picture');
  await page.touchscreen.tap(PHONE.height / 2, PHONE.width / 2);
  await page.waitForTimeout(500);
  const audio = await audioState(page);
  assert.strictEqual(audio, 'suspended', 'the sound waits for a tap on the game itself');
  await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
  return audio;
}

// On the main menu back asks whether to leave; a second back stays; Yes
// leaves for the page before in the tab's history.
async function exitQuestion(page) {
  step('back on the main menu asks, a second back stays, and only Yes leaves the game');
  const menu = await waitForScreen(page, 'MainMenuMsg');
  const here = page.url();
  // The question shows as the back key's message, with its Yes among the items.
  const question = () => waitForScreen(page, 'MethodMenuMsg');
  await evaluate(() => history.back());
  await question();
  await evaluate(() => history.back());
  await waitForScreen(page, 'MainMenuMsg');
  assert.strictEqual(page.url(), here, 'still on the game');
  await evaluate(() => history.back());
  const asked = await question();
  await shot(page, 'exit-question');
  const known = new Set(menu.items.map((item) => String(item.rect)));
  await tapItem(page, asked, (item) => item.msg === 'MethodMenuMsg' && !known.has(String(item.rect)));
  for (let i = 0; i < 100 && page.url() === here; ++i) await page.waitForTimeout(100);
  assert.notStrictEqual(page.url(), here, 'Yes leaves for the page before');
}

async function main() {
  assert(fs.existsSync(path.join(site, 'index.html')), site + ' has no built page');
  fs.rmSync(output, { recursive: true, force: true });
  fs.mkdirSync(output, { recursive: true });
  const sizes = {};
  for (const name of ['skyfray.wasm', 'skyfray.data', 'skyfray.js']) {
    const bytes = fs.readFileSync(path.join(site, builtName(name)));
    sizes[name] = { bytes: bytes.length, gzipped: require('zlib').gzipSync(bytes, { level: 9 }).length };
  }

  const server = serve({ root: site, port: 0, host: '127.0.0.1' });
  await new Promise((resolve) => server.once('listening', resolve));
  const port = server.address().port;
  await serverRefusesPathsOutsideTheSite(port);

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-chromium-'));
  const browser = await launchPhone(profile, PHONE);
  const problems = [];
  const consoleLines = [];
  try {
    // Counts the page's wake lock requests.
    await browser.addInitScript(() => {
      window.wakeLockRequests = [];
      if (!navigator.wakeLock) return;
      const request = navigator.wakeLock.request.bind(navigator.wakeLock);
      navigator.wakeLock.request = (type) => (window.wakeLockRequests.push(type), request(type));
    });
    const page = browser.pages()[0] || (await browser.newPage());
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    const watchConsole = (tab) =>
      tab.on('console', (message) => {
        console.log('  page: ' + message.text());
        consoleLines.push(message.text());
        if (/error|cannot|abort/i.test(message.text())) problems.push('console: ' + message.text());
      });
    watchConsole(page);

    devtools = await browser.newCDPSession(page);

    step('load the page at phone size: the splash, then the main menu');
    const loadStarted = Date.now();
    await page.goto('http://127.0.0.1:' + port + '/?seed=1');
    const firstFrame = await waitForFirstFrame(page);
    const canvas = await evaluate(() => [canvas.width, canvas.height]);
    assert.deepStrictEqual(canvas, [PHONE.width * DRAWN, PHONE.height * DRAWN], 'canvas at two device pixels a CSS pixel');
    const shown = (s) => s.menu === 'StartMenuMsg' || s.menu === 'MainMenuMsg';
    const first = await waitForState(page, shown, 'a screen', 15000, 20);
    assert.strictEqual(first.menu, 'StartMenuMsg', 'the splash comes first');
    await shot(page, 'splash');
    // The main menu comes as soon as the content is ready behind the splash.
    await waitForState(page, (s) => s.menu === 'MainMenuMsg', 'the main menu', 15000, 20);
    const mainMenuShownMs = await evaluate(() => Math.round(performance.now()));
    let screen = await waitForScreen(page, 'MainMenuMsg');
    const mainMenuAtRestMs = await evaluate(() => Math.round(performance.now()));
    await shot(page, 'main-menu');
    // Chromium, as phones do, lets no page sound before the player's first tap.
    assert(await evaluate(hasSound), 'the page has sound');
    assert.strictEqual(await audioState(page), 'suspended', 'the sound waits for a tap');

    step('the picture setting: Fast draws one device pixel a CSS pixel, Sharp every one, Balanced two; each is kept');
    const canvasSize = () => evaluate(() => [canvas.width, canvas.height]);
    const rounds = [
      ['Balanced picture', [PHONE.width, PHONE.height], 'i:2'],
      ['Fast picture', [PHONE.width * PHONE.scale, PHONE.height * PHONE.scale], 'i:0'],
      ['Sharp picture', [PHONE.width * DRAWN, PHONE.height * DRAWN], 'i:1'],
    ];
    for (const [label, size, stored] of rounds) {
      await tapItem(page, screen, (item) => item.text === label);
      let drawn = await canvasSize();
      for (let i = 0; i < 40 && JSON.stringify(drawn) !== JSON.stringify(size); ++i) {
        await page.waitForTimeout(50);
        drawn = await canvasSize();
      }
      assert.deepStrictEqual(drawn, size, 'the drawing buffer after a tap on ' + label);
      assert.strictEqual(await evaluate(() => localStorage.getItem('skyfray.render')), stored, label + ' tapped: kept');
      screen = await waitForScreen(page, 'MainMenuMsg');
      if (label === 'Balanced picture') await shot(page, 'main-menu-fast-picture');
    }

    step('the first tap opens the map and starts the sound');
    await tapItem(page, screen, (item) => item.msg === 'CampaignMenuMsg');
    screen = await waitForScreen(page, 'CampaignMenuMsg');
    await waitForAudio(page, 'running', 'the first tap starts the sound');
    await shot(page, 'map');

    step("the first mission's flag: its help on the first start, the joystick chosen, the pre-flight screen");
    await tapItem(page, screen, (item) => item.msg === 'MethodMenuMsg');
    screen = await waitForScreen(page, 'HelpMenuMsg');
    // The player chooses the joystick there.
    await tapItem(page, screen, (item) => item.text.split('\n')[0] === 'Joystick');
    const control = () => evaluate(() => localStorage.getItem('skyfray.control'));
    for (let i = 0; i < 50 && (await control()) !== 'i:1'; ++i) await page.waitForTimeout(100);
    assert.strictEqual(await control(), 'i:1', 'the joystick is stored');
    screen = await waitForScreen(page, 'HelpMenuMsg');
    await shot(page, 'help-joystick');
    // Its back button leads on to the mission.
    await tapItem(page, screen, (item) => item.msg === 'MissionMenuMsg');
    screen = await waitForScreen(page, 'GameMenuMsg');
    await shot(page, 'pre-flight');

    step('play');
    await tapItem(page, screen, (item) => item.msg === 'MethodMenuMsg');
    const start = await waitForState(page, (s) => s.mode === 'Play' && s.player && !s.transition, 'the flight');
    assert.strictEqual(start.mission, '0-1-1');
    await shot(page, 'mission-start');

    step('fly: one finger holds the gun, another steers up and ahead');
    await evaluate(() => window.skyfray.resetFrameStats());
    const touch = fingers(devtools);
    await touch.press(1, GUN.x, GUN.y);
    await touch.press(2, STICK.x, STICK.y);
    for (let i = 1; i <= 5; ++i) {
      await touch.move(2, STICK.x + (STICK.radius * 0.75 * i) / 5, STICK.y - (STICK.radius * 0.75 * i) / 5);
    }
    // A listener on the sound's output hears the flight.
    await evaluate(listenToSound);
    let mostObjects = start.objs;
    let loudest = 0;
    const flightEnds = Date.now() + 4000;
    while (Date.now() < flightEnds) {
      await page.waitForTimeout(250);
      mostObjects = Math.max(mostObjects, (await state(page)).objs);
      loudest = Math.max(loudest, await evaluate(soundLevel));
    }
    await shot(page, 'flying-and-firing');
    const flying = await state(page);
    const wakeLocks = await evaluate(() => (navigator.wakeLock ? window.wakeLockRequests : null));
    await touch.lift(2);
    await touch.lift(1);
    const frames = await evaluate(() => window.skyfray.frameStats());

    assert(flying.player, 'the plane is still there');
    assert.strictEqual(flying.mode, 'Play');
    assert(flying.player.y < start.player.y - 20, 'the plane climbed: ' + JSON.stringify([start.player, flying.player]));
    assert(flying.player.x > start.player.x + 100, 'the plane flew ahead');
    assert(mostObjects > start.objs + 3, 'the guns fired: ' + start.objs + ' objects, at most ' + mostObjects);
    assert(loudest > 0.01, 'the flight is heard: loudest RMS ' + loudest);
    if (wakeLocks) assert.deepStrictEqual(wakeLocks, ['screen'], 'the screen is kept on while flying');

    step('pause with the pause button');
    await page.touchscreen.tap(PAUSE.x, PAUSE.y);
    const paused = await waitForState(page, (s) => s.mode === 'Paused', 'the pause menu');
    await shot(page, 'paused');
    const stillPaused = await state(page);
    assert.strictEqual(stillPaused.mode, 'Paused');
    assert.strictEqual(stillPaused.player.x, paused.player.x, 'the world stands still while paused');

    step('the browser back goes back into the flight from the pause menu');
    await evaluate(() => history.back());
    await waitForState(page, (s) => s.mode === 'Play', 'the flight after back');
    await shot(page, 'back-to-flight');

    step('hidden, the page pauses the game and stops its sound; shown, the sound comes back');
    await setPageHidden(page, true);
    const hidden = await waitForState(page, (s) => s.mode === 'Paused', 'the pause while hidden');
    await waitForAudio(page, 'suspended', 'the sound stops while the page is hidden');
    await page.waitForTimeout(500);
    assert.strictEqual((await state(page)).player.x, hidden.player.x, 'the world stands still while hidden');
    await setPageHidden(page, false);
    await waitForAudio(page, 'running', 'the sound comes back with the page');
    assert.strictEqual((await state(page)).mode, 'Paused', 'the game waits in its pause menu');
    await shot(page, 'shown-again');

    step('Escape goes back into the flight, heard again');
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => s.mode === 'Play', 'the flight after Escape');
    let loudestAgain = 0;
    for (let i = 0; i < 8 && loudestAgain <= 0.01; ++i) {
      await page.waitForTimeout(250);
      loudestAgain = Math.max(loudestAgain, await evaluate(soundLevel));
    }
    assert(loudestAgain > 0.01, 'the flight is heard after the page was hidden: loudest RMS ' + loudestAgain);

    step('held upright, the page shows "turn your phone" and the game pauses');
    const turnPicture = () => evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.strictEqual(await turnPicture(), 'none');
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    const upright = await waitForState(page, (s) => s.mode === 'Paused', 'the pause while upright');
    assert.strictEqual(await turnPicture(), 'flex');
    await shot(page, 'upright');
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    for (let i = 0; i < 50 && (await turnPicture()) !== 'none'; ++i) await page.waitForTimeout(100);
    assert.strictEqual(await turnPicture(), 'none', 'the picture goes when the phone turns back');
    const turned = await state(page);
    assert.strictEqual(turned.mode, 'Paused', 'turning back leaves the game in its pause menu');
    assert.strictEqual(turned.player.x, upright.player.x);
    await shot(page, 'turned-back');

    step('from the pause menu back to the map');
    screen = await waitForScreen(page, 'GameMenuMsg');
    await tapItem(page, screen, (item) => item.msg === 'CampaignMenuMsg');
    screen = await waitForScreen(page, 'CampaignMenuMsg');
    assert.strictEqual(screen.player, null, 'the flight is over');
    await shot(page, 'map-again');

    step('reload with the mission in the address: the stored progress survives');
    const stored = await evaluate(() => ({ ...localStorage }));
    // The first mission's status key (campaign 0), stored as started.
    const statusKeys = Object.keys(stored).filter((key) => key.startsWith('skyfray.status__0_'));
    assert.strictEqual(statusKeys.length, 1, 'one mission status stored: ' + JSON.stringify(stored));
    assert.strictEqual(stored[statusKeys[0]], 'i:0', 'the started mission is stored');
    await page.goto('http://127.0.0.1:' + port + '/?mission=0-1-1&seed=1');
    await waitForFirstFrame(page);
    const reloaded = await waitForState(page, (s) => s.mode === 'Play' && s.player, 'the mission from the address');
    assert.strictEqual(reloaded.mission, '0-1-1');
    assert.strictEqual(reloaded.status, 0, 'the mission reads as started');
    const after = await evaluate(() => ({ ...localStorage }));
    assert.strictEqual(after[statusKeys[0]], 'i:0');
    assert.strictEqual(after['skyfray.control'], 'i:1');
    await shot(page, 'reloaded');

    const tilt = await storedItemsTiltAndBack(page, port, consoleLines);
    await twoTabs(browser, page, port, watchConsole);
    await staleLinks(page, port, consoleLines);
    const audioUpright = await loadingUpright(page, port);
    await exitQuestion(page);

    if (problems.length) throw new Error('the page complained:\n  ' + problems.join('\n  '));
    const report = {
      sizes,
      firstFrameMs: Math.round(firstFrame),
      mainMenuShownMs,
      mainMenuAtRestMs,
      canvas,
      wakeLocks,
      soundRms: Number(loudest.toFixed(3)),
      frames,
      tilt,
      audioUpright,
      seconds: Math.round((Date.now() - loadStarted) / 1000),
    };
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
