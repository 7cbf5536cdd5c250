#!/usr/bin/env node
// A small static file server for the web build: serves one folder, read
// only, on 127.0.0.1 (every interface with --all-interfaces, for a phone on
// the same network). It serves only regular files whose real path lies in
// the folder (no way out through "..", a symbolic link or a FIFO).
//
// What a returning player's browser needs to download nothing again: every
// file has an ETag (a hash of its bytes) and a Last-Modified date, and a
// request that names either as already held gets 304. Files whose names
// carry a hash of their content (skyfray.0123abcd45.wasm) never change under
// that name and may be kept for a year; the rest are revalidated each time.
// A file's precompressed neighbours (FILE.br, FILE.gz, made when the page is
// built) are sent where the browser accepts their encoding, and byte ranges
// of the plain file are answered.
//
//   node tools/web/serve.js FOLDER [--port N] [--all-interfaces]
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
// Best first: the encodings whose precompressed files the server looks for.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];
const HASHED_NAME = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;
const FOREVER = 'public, max-age=31536000, immutable';
const REVALIDATE = 'no-cache';

function usage(message) {
  if (message) console.error('serve: ' + message);
  console.error('usage: serve.js FOLDER [--port N] [--all-interfaces]');
  process.exit(2);
}

function parseArguments(argv) {
  const options = { root: null, port: 8080, host: '127.0.0.1' };
  for (let i = 0; i < argv.length; ++i) {
    const argument = argv[i];
    if (argument === '--all-interfaces') options.host = '0.0.0.0';
    else if (argument === '--port') {
      const port = Number(argv[++i]);
      if (!Number.isInteger(port) || port < 1 || port > 65535) usage('--port needs a number from 1 to 65535');
      options.port = port;
    } else if (argument.startsWith('--')) usage('unknown option ' + argument);
    else if (options.root === null) options.root = path.resolve(argument);
    else usage('one folder only');
  }
  if (!options.root) usage('no folder given');
  if (!fs.existsSync(path.join(options.root, 'index.html'))) usage(options.root + ' has no index.html');
  return options;
}

// The file below `root` that a request names, or null. Only the name: the
// file may still be a link that leads out (see openInside).
function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch (error) {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + name));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function inside(realRoot, real) {
  return real.startsWith(realRoot + path.sep);
}

// Opens `file` if its real path lies inside `realRoot` and it is a regular
// file: { fd, stat } or null. Never blocks on a FIFO, never follows a link
// swapped in after the check.
function openInside(realRoot, file) {
  let real;
  try {
    real = fs.realpathSync(file);
  } catch (error) {
    return null;
  }
  if (!inside(realRoot, real)) return null;
  let fd;
  try {
    fd = fs.openSync(real, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW | fs.constants.O_NONBLOCK);
  } catch (error) {
    return null;
  }
  const stat = fs.fstatSync(fd);
  if (!stat.isFile()) {
    fs.closeSync(fd);
    return null;
  }
  return { fd, stat };
}

// The encodings a request's Accept-Encoding allows, with their weights.
function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [coding, ...parameters] = part.trim().toLowerCase().split(';');
    if (!coding) continue;
    let weight = 1;
    for (const parameter of parameters) {
      const [key, value] = parameter.trim().split('=');
      if (key === 'q') weight = Number(value);
    }
    weights.set(coding, Number.isFinite(weight) ? weight : 0);
  }
  return (name) => {
    const weight = weights.has(name) ? weights.get(name) : weights.get('*');
    return weight !== undefined && weight > 0 ? weight : 0;
  };
}

// The one byte range of a Range header, as { start, end } (inclusive),
// 'unsatisfiable', or null to send the whole file (no header, several
// ranges, or a unit other than bytes).
function byteRange(header, size) {
  if (!header) return null;
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start;
  let end;
  if (match[1] === '') {
    const suffix = Number(match[2]);
    if (suffix === 0) return 'unsatisfiable';
    start = Math.max(0, size - suffix);
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
    if (match[2] !== '' && Number(match[2]) < start) return null;
  }
  if (start >= size) return 'unsatisfiable';
  return { start, end };
}

// Weak comparison, as If-None-Match asks: W/"x" matches "x".
function matchesAny(header, etag) {
  if (!header) return false;
  if (header.trim() === '*') return true;
  const bare = (tag) => tag.trim().replace(/^W\//, '');
  return header.split(',').some((tag) => bare(tag) === bare(etag));
}

function serve(options) {
  const realRoot = fs.realpathSync(options.root);
  const hashes = new Map();  // real file -> { key, etag }

  // A strong validator from the bytes, kept while the file is unchanged.
  function etagOf(file, fd, stat) {
    const key = [stat.dev, stat.ino, stat.size, stat.mtimeMs].join(':');
    const known = hashes.get(file);
    if (known && known.key === key) return known.etag;
    const bytes = Buffer.alloc(stat.size);
    for (let at = 0; at < stat.size; ) {
      const got = fs.readSync(fd, bytes, at, stat.size - at, at);
      if (got === 0) break;
      at += got;
    }
    const etag = '"' + crypto.createHash('sha256').update(bytes).digest('base64url').slice(0, 22) + '"';
    hashes.set(file, { key, etag });
    return etag;
  }

  // The precompressed neighbour to send, or null: the best accepted
  // encoding whose file is there and no older than the plain one.
  function chooseEncoding(file, plain, acceptEncoding) {
    const accepts = acceptedEncodings(acceptEncoding);
    let best = null;
    for (const encoding of ENCODINGS) {
      const weight = accepts(encoding.name);
      if (weight === 0 || (best && weight <= best.weight)) continue;
      const opened = openInside(realRoot, file + encoding.suffix);
      if (!opened) continue;
      if (opened.stat.mtimeMs < plain.stat.mtimeMs) {
        fs.closeSync(opened.fd);
        continue;
      }
      if (best) fs.closeSync(best.opened.fd);
      best = { encoding, opened, weight };
    }
    return best;
  }

  const server = http.createServer((request, response) => {
    const done = (status, text, extra) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...extra });
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return done(405, 'only GET and HEAD', { Allow: 'GET, HEAD' });
    const file = fileFor(options.root, request.url);
    if (!file) return done(400, 'bad path');
    const plain = openInside(realRoot, file);
    if (!plain) return done(404, 'not found');

    let sent = plain;
    const headers = {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': HASHED_NAME.test(path.basename(file)) ? FOREVER : REVALIDATE,
      'Last-Modified': new Date(plain.stat.mtimeMs).toUTCString(),
      'Accept-Ranges': 'bytes',
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    const plainEtag = etagOf(file, plain.fd, plain.stat);
    // A range is of the plain file; If-Range names the version it belongs to.
    const ifRange = request.headers['if-range'];
    const rangeStands = !ifRange || ifRange === plainEtag || ifRange === headers['Last-Modified'];
    const range = rangeStands ? byteRange(request.headers.range, plain.stat.size) : null;
    const encoded = range ? null : chooseEncoding(file, plain, request.headers['accept-encoding']);
    if (encoded) {
      fs.closeSync(plain.fd);
      sent = encoded.opened;
      headers['Content-Encoding'] = encoded.encoding.name;
    }
    headers['ETag'] = encoded ? etagOf(file + encoded.encoding.suffix, sent.fd, sent.stat) : plainEtag;

    const finish = (status, start, end) => {
      headers['Content-Length'] = end - start + 1;
      response.writeHead(status, headers);
      if (request.method === 'HEAD' || end < start) {
        fs.closeSync(sent.fd);
        return response.end();
      }
      fs.createReadStream(null, { fd: sent.fd, start, end })
        .on('error', () => response.destroy())
        .pipe(response);
    };

    const ifNoneMatch = request.headers['if-none-match'];
    const ifModifiedSince = Date.parse(request.headers['if-modified-since'] || '');
    const unchanged = ifNoneMatch !== undefined
      ? matchesAny(ifNoneMatch, headers['ETag'])
      : Number.isFinite(ifModifiedSince) && Math.floor(plain.stat.mtimeMs / 1000) * 1000 <= ifModifiedSince;
    if (unchanged) {
      fs.closeSync(sent.fd);
      delete headers['Content-Type'];
      response.writeHead(304, headers);
      return response.end();
    }
    if (range === 'unsatisfiable') {
      fs.closeSync(sent.fd);
      return done(416, 'range not satisfiable', { 'Content-Range': 'bytes */' + plain.stat.size, 'Accept-Ranges': 'bytes' });
    }
    if (range) {
      headers['Content-Range'] = 'bytes ' + range.start + '-' + range.end + '/' + plain.stat.size;
      return finish(206, range.start, range.end);
    }
    finish(200, 0, sent.stat.size - 1);
  });
  server.on('error', (error) => {
    console.error('serve: ' + error.message);
    process.exit(1);
  });
  server.listen(options.port, options.host, () => {
    if (options.quiet) return;
    const port = server.address().port;
    console.log('Serving ' + options.root + ' on http://127.0.0.1:' + port + '/');
    if (options.host === '0.0.0.0') {
      for (const addresses of Object.values(os.networkInterfaces())) {
        for (const address of addresses || []) {
          if (address.family === 'IPv4' && !address.internal) console.log('  and on http://' + address.address + ':' + port + '/');
        }
      }
    }
    console.log('Stop with Ctrl+C.');
  });
  return server;
}

if (require.main === module) serve(parseArguments(process.argv.slice(2)));

module.exports = { serve, fileFor, parseArguments, acceptedEncodings, byteRange };
