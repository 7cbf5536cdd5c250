#!/usr/bin/env node
// Measures the web build in headless Chromium: the sizes of the page's
// files (and gzipped), the time from the start of the page's load to its
// first frame, and the frames of the first mission as the page's own frame
// timer sees them (the time spent in each frame's callback, and from one
// frame to the next), at a phone's 844x390 CSS pixels and a chosen device
// scale factor.
//
//   node benchmarks/web/measure.js SITE_FOLDER [--scale 3] [--seconds 10] [--runs 3] [--cpu 1] [--render fast]
//
// --cpu slows the page's CPU that many times (the DevTools protocol's CPU
// throttling), as on a slower phone; the report also gives the canvas's
// drawing buffer in device pixels. --render sharp, balanced or fast stores
// the player's picture setting before the page loads.
//
// Uses tests/web's playwright-core (tools/web/install-test-deps installs it).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launchBrowser, phoneContext } = require('../../tests/web/phone-browser.js');
const { serve } = require('../../tools/web/serve.js');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const site = path.resolve(process.argv[2] && !process.argv[2].startsWith('--') ? process.argv[2] : 'build-webapp/site');
const scale = option('scale', 3);
const seconds = option('seconds', 10);
const runs = option('runs', 3);
const cpu = option('cpu', 1);
const renderAt = process.argv.indexOf('--render');
const render = renderAt > 0 ? process.argv[renderAt + 1] : '';
const RENDER_VALUES = { sharp: 0, balanced: 1, fast: 2 };
// The game's files under the content names the build gave them.
const builtName = (name) => JSON.parse(fs.readFileSync(path.join(site, 'build.json'), 'utf8')).files[name] || name;

async function measureOnce(browser, url) {
  const context = await browser.newContext(phoneContext({ width: 844, height: 390, scale }));
  if (render in RENDER_VALUES) {
    await context.addInitScript((value) => localStorage.setItem('skyfray.render', 'i:' + value), RENDER_VALUES[render]);
  }
  const page = await context.newPage();
  if (cpu !== 1) {
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.skyfray && window.skyfray.firstFrameAt, null, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => window.skyfray.firstFrameAt);
  // The first two seconds load the mission's images; then it flies.
  await page.waitForTimeout(2000);
  await page.evaluate(() => window.skyfray.resetFrameStats());
  await page.waitForTimeout(seconds * 1000);
  const frames = await page.evaluate(() => window.skyfray.frameStats());
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await context.close();
  return { firstFrameMs: Math.round(firstFrameMs), canvas, frames };
}

async function main() {
  const sizes = {};
  for (const name of ['skyfray.wasm', 'skyfray.data', 'skyfray.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(site, builtName(name)));
    sizes[name] = { bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  const server = serve({ root: site, port: 0, host: '127.0.0.1' });
  await new Promise((resolve) => server.once('listening', resolve));
  const url = 'http://127.0.0.1:' + server.address().port + '/?mission=0-1-1&seed=1';
  // Playwright gives the browser a fresh profile of its own.
  const browser = await launchBrowser();
  try {
    const results = [];
    for (let run = 0; run < runs; ++run) results.push(await measureOnce(browser, url));
    console.log(JSON.stringify({ sizes, scale, cpu, render: render || 'stored default', seconds, results }, null, 2));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('measure: ' + (error.stack || error));
  process.exit(1);
});
