#!/usr/bin/env node
// A small static file server for the web build: serves one folder, read
// only, on 127.0.0.1 (every interface with --all-interfaces, for a phone on
// the same network). Paths never leave the folder.
//
//   node tools/web/serve.js FOLDER [--port N] [--all-interfaces]
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};
// Worth compressing on the way; the .data file holds compressed images
// mostly, and its download progress needs its real length.
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.css', '.svg', '.json', '.txt']);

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

// The file below `root` that a request names, or null.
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

function serve(options) {
  const cache = new Map();  // file -> { mtime, gzip }
  const server = http.createServer((request, response) => {
    const done = (status, text) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return done(405, 'only GET and HEAD');
    const file = fileFor(options.root, request.url);
    if (!file) return done(400, 'bad path');
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) return done(404, 'not found');
      const extension = path.extname(file).toLowerCase();
      const headers = {
        'Content-Type': TYPES[extension] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      };
      const gzip = COMPRESSED.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      fs.readFile(file, (readError, bytes) => {
        if (readError) return done(500, 'cannot read');
        let body = bytes;
        if (gzip) {
          const known = cache.get(file);
          if (!known || known.mtime !== stat.mtimeMs) cache.set(file, { mtime: stat.mtimeMs, gzip: zlib.gzipSync(bytes) });
          body = cache.get(file).gzip;
          headers['Content-Encoding'] = 'gzip';
          headers['Vary'] = 'Accept-Encoding';
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
      });
    });
  });
  server.on('error', (error) => {
    console.error('serve: ' + error.message);
    process.exit(1);
  });
  server.listen(options.port, options.host, () => {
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

module.exports = { serve, fileFor, parseArguments };
