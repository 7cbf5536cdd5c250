#!/usr/bin/env node
// The page's file server (tools/web/serve.js) on a small site of its own:
// validators and 304s, how long files may be kept, precompressed encodings,
// byte ranges, and nothing served from outside the folder.
//
//   node tests/web/serve.test.js
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const test = require('node:test');
const zlib = require('zlib');
const { serve } = require('../../tools/web/serve.js');

const top = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-serve-'));
const site = path.join(top, 'site');
const outside = path.join(top, 'outside');
const SCRIPT = 'const skyfray = ' + JSON.stringify('a script the page loads '.repeat(100)) + ';\n';
const LETTERS = 'abcdefghijklmnopqrstuvwxyz';

function write(name, bytes, secondsAgo = 0) {
  const file = path.join(site, name);
  fs.writeFileSync(file, bytes);
  const when = new Date(Date.now() - secondsAgo * 1000);
  fs.utimesSync(file, when, when);
}

function makeSite() {
  fs.mkdirSync(site, { recursive: true });
  fs.mkdirSync(outside, { recursive: true });
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'not for the page\n');
  write('index.html', '<p>Skyfray</p>\n', 60);
  write('skyfray.0123abcd45.js', SCRIPT, 60);
  write('skyfray.0123abcd45.js.gz', zlib.gzipSync(SCRIPT), 30);
  write('skyfray.0123abcd45.js.br', zlib.brotliCompressSync(SCRIPT), 30);
  write('letters.txt', LETTERS, 60);
  write('letters.txt.gz', zlib.gzipSync(LETTERS), 30);
  // Compressed before the plain file last changed: out of date.
  write('stale.js', SCRIPT, 10);
  write('stale.js.gz', zlib.gzipSync('an older script'), 60);
  // Ways out of the folder, and one link that stays inside it.
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'link.txt'));
  fs.symlinkSync('../outside/secret.txt', path.join(site, 'relative-link.txt'));
  fs.symlinkSync(outside, path.join(site, 'folder-link'));
  fs.symlinkSync('/etc/passwd', path.join(site, 'passwd'));
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'index.html.gz'));
  fs.symlinkSync('index.html', path.join(site, 'home.html'));
  fs.mkdirSync(path.join(site, 'folder'));
  execFileSync('mkfifo', [path.join(site, 'pipe.txt')]);
}

let server;
let port;

test.before(async () => {
  makeSite();
  server = serve({ root: site, port: 0, host: '127.0.0.1', quiet: true });
  await new Promise((resolve) => server.once('listening', resolve));
  port = server.address().port;
});

test.after(() => {
  server.close();
  fs.rmSync(top, { recursive: true, force: true });
});

// A raw request: no decoding, no headers but the given ones.
function get(name, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: name, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.setTimeout(3000, () => request.destroy(new Error(name + ': no answer in 3 s')));
    request.on('error', reject);
    request.end();
  });
}

test('every file has validators, and a browser that holds the file gets 304', async () => {
  const first = await get('/index.html');
  assert.strictEqual(first.status, 200);
  assert.strictEqual(first.body.toString(), '<p>Skyfray</p>\n');
  const { etag, 'last-modified': lastModified } = first.headers;
  assert.match(etag, /^"[^"]+"$/);
  assert.ok(lastModified);
  const cases = [
    [{ 'If-None-Match': etag }, 304],
    [{ 'If-None-Match': 'W/' + etag }, 304],
    [{ 'If-None-Match': '"other", ' + etag }, 304],
    [{ 'If-None-Match': '*' }, 304],
    [{ 'If-None-Match': '"other"' }, 200],
    [{ 'If-Modified-Since': lastModified }, 304],
    [{ 'If-Modified-Since': new Date(Date.now() + 3600e3).toUTCString() }, 304],
    [{ 'If-Modified-Since': new Date(Date.parse(lastModified) - 1000).toUTCString() }, 200],
    [{ 'If-Modified-Since': 'yesterday' }, 200],
    // The tag decides where both are given.
    [{ 'If-None-Match': '"other"', 'If-Modified-Since': lastModified }, 200],
  ];
  for (const [headers, status] of cases) {
    const answer = await get('/index.html', headers);
    assert.strictEqual(answer.status, status, JSON.stringify(headers));
    assert.strictEqual(answer.body.length, status === 304 ? 0 : first.body.length, JSON.stringify(headers));
    assert.strictEqual(answer.headers.etag, etag);
  }
  // The same file under another name (a link inside the folder) has the same tag.
  assert.strictEqual((await get('/home.html')).headers.etag, etag);
});

test('a changed file gets a new tag and is sent again', async () => {
  write('changing.txt', 'the first build', 60);
  const before = await get('/changing.txt');
  write('changing.txt', 'the second build');
  const after = await get('/changing.txt', { 'If-None-Match': before.headers.etag });
  assert.strictEqual(after.status, 200);
  assert.strictEqual(after.body.toString(), 'the second build');
  assert.notStrictEqual(after.headers.etag, before.headers.etag);
});

test('files named by their content are kept for a year, the rest revalidated', async () => {
  for (const [name, cacheControl] of [
    ['/skyfray.0123abcd45.js', 'public, max-age=31536000, immutable'],
    ['/index.html', 'no-cache'],
    ['/', 'no-cache'],
    ['/letters.txt', 'no-cache'],
  ]) {
    assert.strictEqual((await get(name)).headers['cache-control'], cacheControl, name);
  }
});

test('a precompressed file is sent where the browser accepts its encoding', async () => {
  const cases = [
    ['br, gzip, deflate', 'br'],
    ['gzip, deflate, br', 'br'],
    ['gzip', 'gzip'],
    ['gzip;q=1, br;q=0.5', 'gzip'],
    ['br;q=0, gzip', 'gzip'],
    ['*', 'br'],
    ['*;q=0.5, br;q=0', 'gzip'],
    ['gzip;q=0, br;q=0', undefined],
    ['identity', undefined],
    [undefined, undefined],
  ];
  const tags = new Set();
  for (const [accept, wanted] of cases) {
    const answer = await get('/skyfray.0123abcd45.js', accept === undefined ? {} : { 'Accept-Encoding': accept });
    assert.strictEqual(answer.status, 200);
    assert.strictEqual(answer.headers['content-encoding'], wanted, String(accept));
    assert.strictEqual(answer.headers.vary, 'Accept-Encoding');
    assert.strictEqual(Number(answer.headers['content-length']), answer.body.length);
    const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync }[wanted] || ((bytes) => bytes);
    assert.strictEqual(decode(answer.body).toString(), SCRIPT, String(accept));
    // Each encoding is its own representation, with its own tag.
    tags.add(wanted + ' ' + answer.headers.etag);
    const again = await get('/skyfray.0123abcd45.js', { 'Accept-Encoding': accept || '', 'If-None-Match': answer.headers.etag });
    assert.strictEqual(again.status, 304, String(accept));
  }
  assert.strictEqual(new Set([...tags].map((tag) => tag.split(' ')[1])).size, 3);

  // Out of date, or a link out of the folder: the plain file goes instead.
  const stale = await get('/stale.js', { 'Accept-Encoding': 'gzip' });
  assert.strictEqual(stale.headers['content-encoding'], undefined);
  assert.strictEqual(stale.body.toString(), SCRIPT);
  const linked = await get('/index.html', { 'Accept-Encoding': 'gzip' });
  assert.strictEqual(linked.headers['content-encoding'], undefined);
  assert.strictEqual(linked.body.toString(), '<p>Skyfray</p>\n');
});

test('byte ranges of the plain file are answered', async () => {
  const cases = [
    ['bytes=0-3', 206, 'abcd', 'bytes 0-3/26'],
    ['bytes=23-', 206, 'xyz', 'bytes 23-25/26'],
    ['bytes=-2', 206, 'yz', 'bytes 24-25/26'],
    ['bytes=-100', 206, LETTERS, 'bytes 0-25/26'],
    ['bytes=20-1000', 206, 'uvwxyz', 'bytes 20-25/26'],
    ['bytes=25-25', 206, 'z', 'bytes 25-25/26'],
    ['bytes=26-', 416, null, 'bytes */26'],
    ['bytes=-0', 416, null, 'bytes */26'],
    // Several ranges, another unit, nonsense, backwards: the whole file.
    ['bytes=0-1,4-5', 200, LETTERS, undefined],
    ['items=0-1', 200, LETTERS, undefined],
    ['bytes=x-y', 200, LETTERS, undefined],
    ['bytes=5-2', 200, LETTERS, undefined],
  ];
  for (const [range, status, body, contentRange] of cases) {
    // A range is of the plain bytes even where gzip would be accepted.
    const answer = await get('/letters.txt', { Range: range, 'Accept-Encoding': 'gzip' });
    assert.strictEqual(answer.status, status, range);
    assert.strictEqual(answer.headers['content-range'], contentRange, range);
    // The whole file may go compressed; a range never does.
    const gzipped = answer.headers['content-encoding'] === 'gzip';
    if (status === 206) assert.ok(!gzipped, range);
    if (body !== null) assert.strictEqual((gzipped ? zlib.gunzipSync(answer.body) : answer.body).toString(), body, range);
  }
  const { etag } = (await get('/letters.txt')).headers;
  assert.strictEqual((await get('/letters.txt', { Range: 'bytes=0-0', 'If-Range': etag })).status, 206);
  const changed = await get('/letters.txt', { Range: 'bytes=0-0', 'If-Range': '"an older version"' });
  assert.strictEqual(changed.status, 200);
  assert.strictEqual(changed.body.toString(), LETTERS);
});

test('HEAD gives the headers of GET without the body', async () => {
  const head = await get('/skyfray.0123abcd45.js', { 'Accept-Encoding': 'gzip' }, 'HEAD');
  const full = await get('/skyfray.0123abcd45.js', { 'Accept-Encoding': 'gzip' });
  assert.strictEqual(head.status, 200);
  assert.strictEqual(head.body.length, 0);
  for (const name of ['content-length', 'content-encoding', 'etag', 'content-type']) {
    assert.strictEqual(head.headers[name], full.headers[name], name);
  }
  assert.strictEqual((await get('/index.html', {}, 'POST')).status, 405);
});

test('only regular files whose real path lies inside the folder are served', async () => {
  const cases = [
    ['/link.txt', 404],
    ['/relative-link.txt', 404],
    ['/folder-link/secret.txt', 404],
    ['/passwd', 404],
    ['/pipe.txt', 404],
    ['/folder', 404],
    ['/folder/', 404],
    ['/missing.txt', 404],
    ['/..%2f..%2fetc%2fpasswd', 404],
    ['/%2e%2e/outside/secret.txt', 404],
    ['/index.html%00.png', 400],
    ['/%E0%A4%A', 400],
    ['/home.html', 200],
    ['/folder/../index.html', 200],
  ];
  for (const [name, status] of cases) {
    const answer = await get(name);
    assert.strictEqual(answer.status, status, name);
    assert.ok(!answer.body.toString().includes('not for the page') && !answer.body.toString().includes('root:'), name);
  }
});
