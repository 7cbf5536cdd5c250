#!/usr/bin/env node
// A player's first and second visit to the web page over a phone's 4G: the
// bytes that cross the network and the time from the start of the page's
// load to its first frame and to the main menu. Headless Chromium at a
// phone's 844x390 CSS pixels (3 device pixels each) talks to the page's
// server through a small proxy that plays the network: 150 ms round trip,
// 9 Mbit/s down and 1.5 Mbit/s up, shared by all connections. The proxy
// carries the service worker's requests too, which the DevTools protocol's
// own network emulation leaves out.
//
//   node benchmarks/web/visits.js SITE_FOLDER [--server SERVE_JS] [--runs N]
//
// --server measures another build's server (its tools/web/serve.js).
// Uses tests/web's playwright-core (tools/web/install-test-deps installs it).
'use strict';

const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { launchPhone } = require('../../tests/web/phone-browser.js');

const ROUND_TRIP_MS = 150;
const DOWN_BYTES_PER_MS = 9e6 / 8 / 1000;
const UP_BYTES_PER_MS = 1.5e6 / 8 / 1000;

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

const site = path.resolve(process.argv[2] && !process.argv[2].startsWith('--') ? process.argv[2] : 'build-webapp/site');
const serverModule = path.resolve(option('server', path.join(__dirname, '../../tools/web/serve.js')));
const runs = Number(option('runs', 1));

// One direction of the link: every chunk waits for the link to be free,
// takes its time at the link's rate, and arrives half a round trip later.
function link(bytesPerMs) {
  let freeAt = 0;
  const sent = { bytes: 0, lastAt: 0 };
  return {
    sent,
    carry(chunk, deliver) {
      const now = Date.now();
      freeAt = Math.max(freeAt, now) + chunk.length / bytesPerMs;
      sent.bytes += chunk.length;
      sent.lastAt = now;
      setTimeout(deliver, freeAt - now + ROUND_TRIP_MS / 2);
    },
  };
}

function startProxy(targetPort) {
  const down = link(DOWN_BYTES_PER_MS);
  const up = link(UP_BYTES_PER_MS);
  const proxy = net.createServer((client) => {
    const server = net.connect(targetPort, '127.0.0.1');
    // A connection opens after a round trip, as a real one would.
    client.pause();
    setTimeout(() => client.resume(), ROUND_TRIP_MS);
    client.on('data', (chunk) => up.carry(chunk, () => server.writable && server.write(chunk)));
    server.on('data', (chunk) => down.carry(chunk, () => client.writable && client.write(chunk)));
    const close = () => setTimeout(() => (client.destroy(), server.destroy()), ROUND_TRIP_MS);
    client.on('close', close);
    server.on('close', close);
    client.on('error', () => {});
    server.on('error', () => {});
  });
  return new Promise((resolve) => proxy.listen(0, '127.0.0.1', () => resolve({ proxy, down })));
}

let devtools = null;
async function evaluate(fn) {
  const { result } = await devtools.send('Runtime.evaluate', { expression: '(' + fn + ')()', returnByValue: true, awaitPromise: true });
  return result.value;
}

async function until(page, fn, what, timeout = 60000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const value = await evaluate(fn).catch(() => null);
    if (value) return value;
    await page.waitForTimeout(20);
  }
  throw new Error('timed out waiting for ' + what);
}

// Waits until nothing has crossed the network for a while.
async function quiet(page, down) {
  while (Date.now() - down.sent.lastAt < 2000) await page.waitForTimeout(200);
}

async function visit(page, address, down) {
  down.sent.bytes = 0;
  await page.goto(address);
  const mainMenuMs = await until(page, () => {
    const s = window.skyfray && window.skyfray.ready && window.skyfray.state();
    return s && s.menu === 'MainMenuMsg' ? Math.round(performance.now()) : null;
  }, 'the main menu');
  const bytesToMenu = down.sent.bytes;
  const firstFrameMs = Math.round(await evaluate(() => window.skyfray.firstFrameAt));
  // The service worker's fill, where there is one, belongs to the visit.
  await quiet(page, down);
  await until(page, async () => {
    const registration = navigator.serviceWorker && (await navigator.serviceWorker.getRegistration());
    return !registration || (!!registration.active && !registration.installing && !registration.waiting);
  }, 'the service worker');
  await quiet(page, down);
  return { firstFrameMs, mainMenuMs, bytesToMenu, bytes: down.sent.bytes };
}

async function measureOnce() {
  const { serve } = require(serverModule);
  // Another build's server may greet on the standard output, where the figures go.
  const log = console.log;
  console.log = () => {};
  const server = serve({ root: site, port: 0, host: '127.0.0.1', quiet: true });
  await new Promise((resolve) => server.once('listening', resolve));
  console.log = log;
  const { proxy, down } = await startProxy(server.address().port);
  const address = 'http://127.0.0.1:' + proxy.address().port + '/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-visits-'));
  const browser = await launchPhone(profile, { width: 844, height: 390, scale: 3 });
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    devtools = await browser.newCDPSession(page);
    const first = await visit(page, address, down);
    const second = await visit(page, address, down);
    return { first, second };
  } finally {
    await browser.close();
    proxy.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const results = [];
  for (let run = 0; run < runs; ++run) results.push(await measureOnce());
  console.log(JSON.stringify({ site, server: serverModule, network: { roundTripMs: ROUND_TRIP_MS, downMbit: 9, upMbit: 1.5 }, results }, null, 2));
  process.exit(0);
}

main().catch((error) => {
  console.error('visits: ' + (error.stack || error));
  process.exit(1);
});
