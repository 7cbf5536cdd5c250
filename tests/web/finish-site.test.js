#!/usr/bin/env node
// The page's finishing step (tools/web/finish-site.js) on a stand-in game:
// content names filled in everywhere, compressed copies that decode to
// their files, a new build id and no leftovers when a file changes.
//
//   node tests/web/finish-site.test.js [RSVG_CONVERT]
'use strict';

const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const zlib = require('zlib');

const repository = path.resolve(__dirname, '../..');
const rsvgConvert = process.argv[2] || 'rsvg-convert';
const top = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-finish-'));
const game = path.join(top, 'game');
const site = path.join(top, 'site');

function finish() {
  return spawnSync(process.execPath, [path.join(repository, 'tools/web/finish-site.js'),
    '--raw', game, '--page', path.join(repository, 'src/platform/web/page'),
    '--icon', path.join(repository, 'content/art/icon/skyfray.svg'), '--rsvg-convert', rsvgConvert, site], { encoding: 'utf8' });
}

function makeGame(wasm) {
  fs.mkdirSync(game, { recursive: true });
  fs.writeFileSync(path.join(game, 'skyfray.js'), 'var Module = Module || {};\n'.repeat(200));
  fs.writeFileSync(path.join(game, 'skyfray.wasm'), Buffer.from(wasm.repeat(500)));
  fs.writeFileSync(path.join(game, 'skyfray.data'), Buffer.alloc(20000, 7));
}

const built = () => JSON.parse(fs.readFileSync(path.join(site, 'build.json'), 'utf8'));
const read = (name) => fs.readFileSync(path.join(site, name));
const listing = (folder = site) => fs.readdirSync(folder, { withFileTypes: true })
  .flatMap((entry) => (entry.isDirectory() ? listing(path.join(folder, entry.name)).map((name) => entry.name + '/' + name) : [entry.name]));

test.after(() => fs.rmSync(top, { recursive: true, force: true }));

test('the page names the content-named files, and the worker keeps them', () => {
  makeGame('the first wasm');
  const run = finish();
  assert.strictEqual(run.status, 0, run.stderr);
  const { build, files } = built();
  for (const [name, named] of Object.entries(files)) {
    assert.match(named, /^skyfray\.[0-9a-f]{10}\.(js|wasm|data)$/);
    assert.deepStrictEqual(read(named), fs.readFileSync(path.join(game, name)), name);
  }
  const page = read('index.html').toString();
  assert(!page.includes('@SKYFRAY_'), 'every blank of the page is filled in');
  assert(page.includes(JSON.stringify(files)), 'the page knows the content names');
  const worker = read('sw.js').toString();
  assert(worker.includes('const BUILD = ' + JSON.stringify(build) + ';'));
  const precache = JSON.parse(/const PRECACHE = (\[.*\]);/.exec(worker)[1]);
  for (const name of precache) assert(fs.existsSync(path.join(site, name)), name + ' is there to keep');
  for (const name of [...Object.values(files), 'index.html', 'manifest.webmanifest']) assert(precache.includes(name), name + ' is kept');
  // Every compressed copy is its file, smaller.
  const copies = listing().filter((name) => /\.(gz|br)$/.test(name));
  assert(copies.includes(files['skyfray.js'] + '.br') && copies.includes('index.html.gz'), JSON.stringify(copies));
  for (const copy of copies) {
    const plain = read(copy.replace(/\.(gz|br)$/, ''));
    const decode = copy.endsWith('.gz') ? zlib.gunzipSync : zlib.brotliDecompressSync;
    assert.deepStrictEqual(decode(read(copy)), plain, copy);
    assert(read(copy).length < plain.length, copy);
  }
  for (const size of [192, 512]) {
    assert.deepStrictEqual([read('icons/skyfray-' + size + '.png').readUInt32BE(16), read('icons/skyfray-' + size + '.png').readUInt32BE(20)], [size, size]);
  }
});

test('a changed file is a new build, and the old build leaves nothing behind', () => {
  const before = built();
  const keptScript = path.join(site, before.files['skyfray.js']);
  const scriptDate = fs.statSync(keptScript).mtimeMs;
  makeGame('the second wasm');
  assert.strictEqual(finish().status, 0);
  const after = built();
  assert.notStrictEqual(after.build, before.build);
  assert.notStrictEqual(after.files['skyfray.wasm'], before.files['skyfray.wasm']);
  assert.strictEqual(after.files['skyfray.js'], before.files['skyfray.js']);
  assert.strictEqual(fs.statSync(keptScript).mtimeMs, scriptDate, 'an unchanged file is not written again');
  const left = listing().filter((name) => name.startsWith(before.files['skyfray.wasm']));
  assert.deepStrictEqual(left, [], 'the old wasm and its copies are gone');
  assert.strictEqual(finish().status, 0);
  assert.strictEqual(built().build, after.build, 'the same files are the same build');
});

test('a game that was not built is named', () => {
  fs.rmSync(path.join(game, 'skyfray.data'));
  const run = finish();
  assert.notStrictEqual(run.status, 0);
  assert.match(run.stderr, /skyfray\.data: missing/);
});
