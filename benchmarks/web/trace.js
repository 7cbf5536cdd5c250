#!/usr/bin/env node
// Where a flight frame's time goes in the browser: records a DevTools trace
// and a CPU profile of the page while it flies mission 0-1-1 at a phone's
// 844x390 CSS pixels, and prints
// - each thread's busy time per second (the page's main thread, where the
//   game runs, against the GPU process's threads, where SwiftShader draws),
// - the page's functions that take the most of its main thread (the wasm's
//   names show with a build linked with --profiling-funcs),
// - the page's own frame figures (skyfray.frameStats()).
//
//   node benchmarks/web/trace.js SITE_FOLDER [--scale 3] [--cpu 6] [--seconds 6] [--render sharp|balanced|fast]
//
// --render stores the player's picture setting before the page loads.
// Uses tests/web's playwright-core (tools/web/install-test-deps installs it).
'use strict';

const path = require('path');
const { launchBrowser, phoneContext } = require('../../tests/web/phone-browser.js');
const { serve } = require('../../tools/web/serve.js');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

const site = path.resolve(process.argv[2] && !process.argv[2].startsWith('--') ? process.argv[2] : 'build-webapp/site');
const scale = Number(option('scale', 3));
const cpu = Number(option('cpu', 6));
const seconds = Number(option('seconds', 6));
const render = option('render', '');
const RENDER_VALUES = { sharp: 0, balanced: 1, fast: 2 };

// Busy time per thread: the top-level complete events of each thread, so
// that nested events are not counted twice.
function threadTimes(events) {
  const names = new Map();
  for (const e of events) {
    if (e.ph !== 'M') continue;
    if (e.name === 'process_name') names.set('p' + e.pid, e.args.name);
    if (e.name === 'thread_name') names.set(e.pid + ':' + e.tid, e.args.name);
  }
  const spans = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !e.dur) continue;
    const key = e.pid + ':' + e.tid;
    if (!spans.has(key)) spans.set(key, []);
    spans.get(key).push([e.ts, e.ts + e.dur]);
  }
  const rows = [];
  for (const [key, list] of spans) {
    list.sort((a, b) => a[0] - b[0]);
    let busy = 0;
    let end = -Infinity;
    for (const [from, to] of list) {
      if (to <= end) continue;
      busy += to - Math.max(from, end);
      end = to;
    }
    const pid = key.split(':')[0];
    rows.push({ thread: (names.get('p' + pid) || pid) + ' / ' + (names.get(key) || key), busyMsPerSecond: busy / 1000 / seconds });
  }
  return rows.sort((a, b) => b.busyMsPerSecond - a.busyMsPerSecond).slice(0, 8);
}

// Self time per function of a CPU profile.
function hottest(profile) {
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const step = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const id = profile.samples[i];
    step.set(id, (step.get(id) || 0) + (profile.timeDeltas[i] || 0));
  }
  let total = 0;
  for (const [id, us] of step) {
    const frame = byId.get(id).callFrame;
    const name = frame.functionName || '(' + (frame.url ? path.basename(frame.url) : 'program') + ')';
    self.set(name, (self.get(name) || 0) + us);
    total += us;
  }
  return [...self.entries()]
    .sort((a, b) => b[1] - a[1])
    .slice(0, 25)
    .map(([name, us]) => ({ name, share: Math.round((1000 * us) / total) / 10 + '%' }));
}

async function main() {
  const server = serve({ root: site, port: 0, host: '127.0.0.1' });
  await new Promise((resolve) => server.once('listening', resolve));
  const url = 'http://127.0.0.1:' + server.address().port + '/?mission=0-1-1&seed=1';
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext(phoneContext({ width: 844, height: 390, scale }));
    if (render in RENDER_VALUES) {
      await context.addInitScript((value) => localStorage.setItem('skyfray.render', 'i:' + value), RENDER_VALUES[render]);
    }
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    if (cpu !== 1) await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    await page.goto(url);
    await page.waitForFunction(() => window.skyfray && window.skyfray.firstFrameAt, null, { timeout: 30000 });
    await page.waitForTimeout(2000);
    await devtools.send('Profiler.enable');
    await devtools.send('Profiler.setSamplingInterval', { interval: 200 });
    await page.evaluate(() => window.skyfray.resetFrameStats());
    await browser.startTracing(page, { categories: ['devtools.timeline', 'gpu', 'toplevel', 'v8'] });
    await devtools.send('Profiler.start');
    await page.waitForTimeout(seconds * 1000);
    const { profile } = await devtools.send('Profiler.stop');
    const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
    const frames = await page.evaluate(() => window.skyfray.frameStats());
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    console.log(JSON.stringify({ scale, cpu, seconds, render: render || 'stored default', canvas, frames, threads: threadTimes(trace.traceEvents || trace), hottest: hottest(profile) }, null, 2));
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('trace: ' + (error.stack || error));
  process.exit(1);
});
