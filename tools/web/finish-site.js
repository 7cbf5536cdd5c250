#!/usr/bin/env node
// Finishes the web page from what emscripten made: the game's script, wasm
// and data under names that carry a hash of their bytes (a browser may keep
// them for good), the page with those names filled in, the game's icon at
// the sizes phones ask for, the web app manifest, the service worker with
// this build's id and file list, and a gzip and a brotli copy of every file
// that compresses. Files of earlier builds are removed.
//
//   node tools/web/finish-site.js --raw DIR --page DIR --icon SVG --rsvg-convert PATH SITE
'use strict';

const crypto = require('crypto');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const GAME_FILES = ['skyfray.js', 'skyfray.wasm', 'skyfray.data'];
// The launcher's icon (192 and 512, what Chrome installs from), the Apple
// home screen's (180) and the tab's (32).
const ICON_SIZES = [32, 180, 192, 512];
const LAUNCHER_ICON = /^icons\/skyfray-(maskable-)?(180|512)\.png$/;
// How much smaller the plane is drawn on the maskable icon, to stay inside
// the circle that every launcher's shape keeps.
const MASKABLE_SCALE = 0.78;
const THEME = '#27527a';
// Kinds worth compressing (PNGs are compressed already); text kinds get
// brotli's text mode.
const TEXT = new Set(['.html', '.js', '.json', '.webmanifest', '.svg', '.txt', '.css']);
const BINARY = new Set(['.wasm', '.data']);
// A copy that saves less than this share is not worth a second file.
const WORTH = 0.97;

function fail(message) {
  console.error('finish-site: ' + message);
  process.exit(1);
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    if (['--raw', '--page', '--icon', '--rsvg-convert'].includes(name)) options[name.slice(2)] = argv[++i];
    else if (name.startsWith('--')) fail('unknown option ' + name);
    else options.site = name;
  }
  for (const key of ['raw', 'page', 'icon', 'rsvg-convert', 'site']) if (!options[key]) fail('missing ' + key);
  return options;
}

function hashOf(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// SKYFRAY.js -> skyfray.0123456789.js
function contentName(name, bytes) {
  const extension = path.extname(name);
  return path.basename(name, extension) + '.' + hashOf(bytes).slice(0, 10) + extension;
}

function fillIn(template, values, where) {
  return template.replace(/@SKYFRAY_([A-Z_]+)@/g, (whole, key) => {
    if (!(key in values)) fail(where + ': ' + whole + ' has no value');
    return values[key];
  });
}

function manifest() {
  return JSON.stringify({
    name: 'Skyfray',
    short_name: 'Skyfray',
    description: 'Side-scrolling air combat: fly, fight and land across the campaign.',
    id: './',
    start_url: './',
    scope: './',
    display: 'fullscreen',
    orientation: 'landscape',
    theme_color: THEME,
    background_color: THEME,
    icons: ICON_SIZES.filter((size) => size >= 192).map((size) => ({
      src: 'icons/skyfray-' + size + '.png',
      sizes: size + 'x' + size,
      type: 'image/png',
      purpose: 'any',
    })).concat({ src: 'icons/skyfray-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' }),
  }, null, 2) + '\n';
}

// The icon for launchers that cut their own shape (Android's round or
// squircle icons keep only the middle circle, 80 % across): the tile's
// picture full bleed, without its rounded outline, and what stands in front
// of its background (the plane) drawn smaller about the middle.
function maskableIcon(svg, where) {
  const viewBox = /viewBox="0 0 ([\d.]+) ([\d.]+)"/.exec(svg);
  const tile = '<g clip-path="url(#tile)">';
  const outline = /<rect [^>]*fill="none"[^>]*\/>\s*<\/svg>\s*$/;
  const at = svg.indexOf(tile);
  const backgroundEnd = at < 0 ? -1 : svg.indexOf('</g>', at);
  if (!viewBox || backgroundEnd < 0 || !outline.test(svg)) fail(where + ': no viewBox, tile clip or outline to make the maskable icon from');
  const [x, y] = [viewBox[1] / 2, viewBox[2] / 2];
  const front = '<g transform="translate(' + x + ' ' + y + ') scale(' + MASKABLE_SCALE + ') translate(' + -x + ' ' + -y + ')">';
  return (svg.slice(0, at) + '<g>' + svg.slice(at + tile.length, backgroundEnd + 4) + front + svg.slice(backgroundEnd + 4))
    .replace(outline, '</g></svg>\n');
}

function render(options, svg, size) {
  return execFileSync(options['rsvg-convert'], ['--width', String(size), '--height', String(size), '--format', 'png'], { input: svg });
}

function renderIcons(options) {
  const svg = fs.readFileSync(options.icon, 'utf8');
  const icons = {};
  for (const size of ICON_SIZES) icons['icons/skyfray-' + size + '.png'] = render(options, svg, size);
  icons['icons/skyfray-maskable-512.png'] = render(options, maskableIcon(svg, options.icon), 512);
  icons['icons/skyfray.svg'] = Buffer.from(svg);
  return icons;
}

// Writes the file only if its bytes change, so that an unchanged file keeps
// its date (and its compressed copies stay valid).
function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return false;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
  return true;
}

function compressedCopies(name, bytes) {
  const extension = path.extname(name);
  if (!TEXT.has(extension) && !BINARY.has(extension)) return {};
  const copies = {
    gz: zlib.gzipSync(bytes, { level: 9 }),
    br: zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_MODE]: TEXT.has(extension) ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
        [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  };
  for (const [suffix, copy] of Object.entries(copies)) if (copy.length > bytes.length * WORTH) delete copies[suffix];
  return copies;
}

// Every file of the site with its compressed copies; a content-named file
// already there with fresh copies is not compressed again.
function writeSite(site, files) {
  const written = new Set();
  for (const [name, bytes] of Object.entries(files)) {
    const file = path.join(site, name);
    const changed = writeIfChanged(file, bytes);
    written.add(file);
    const extension = path.extname(name);
    if (!TEXT.has(extension) && !BINARY.has(extension)) continue;
    const fresh = (suffix) => !changed && fs.existsSync(file + suffix) && fs.statSync(file + suffix).mtimeMs >= fs.statSync(file).mtimeMs;
    if (fresh('.gz') || fresh('.br')) {
      for (const suffix of ['.gz', '.br']) if (fs.existsSync(file + suffix)) written.add(file + suffix);
      continue;
    }
    for (const [suffix, copy] of Object.entries(compressedCopies(name, bytes))) {
      fs.writeFileSync(file + '.' + suffix, copy);
      written.add(file + '.' + suffix);
    }
  }
  return written;
}

// Removes what earlier builds left: every file not written now.
function removeOthers(folder, keep) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) {
      removeOthers(file, keep);
      if (fs.readdirSync(file).length === 0) fs.rmdirSync(file);
    } else if (!keep.has(file)) {
      fs.rmSync(file);
    }
  }
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const site = path.resolve(options.site);
  const files = {};
  const names = {};
  for (const name of GAME_FILES) {
    const source = path.join(options.raw, name);
    if (!fs.existsSync(source)) fail(source + ': missing (the game was not built)');
    const bytes = fs.readFileSync(source);
    names[name] = contentName(name, bytes);
    files[names[name]] = bytes;
  }
  Object.assign(files, renderIcons(options));
  files['manifest.webmanifest'] = Buffer.from(manifest());
  files['install.js'] = fs.readFileSync(path.join(options.page, 'install.js'));
  files['index.html'] = Buffer.from(fillIn(fs.readFileSync(path.join(options.page, 'index.html'), 'utf8'),
    { FILES: JSON.stringify(names), THEME }, 'index.html'));

  // Everything the game needs offline, but the launcher's large icons: the
  // phone keeps its own copy when it installs the game (the browser checks
  // its offer against the 192-pixel one, offline too). The build's id
  // changes with any file, the worker's own code among them.
  const precache = Object.keys(files).filter((name) => !LAUNCHER_ICON.test(name)).sort();
  const worker = fs.readFileSync(path.join(options.page, 'sw.js'), 'utf8');
  const build = hashOf(Object.keys(files).sort().map((name) => name + ' ' + hashOf(files[name]))
    .concat(JSON.stringify(precache), hashOf(worker)).join('\n')).slice(0, 12);
  files['sw.js'] = Buffer.from(fillIn(worker, { BUILD: JSON.stringify(build), PRECACHE: JSON.stringify(precache) }, 'sw.js'));
  files['build.json'] = Buffer.from(JSON.stringify({ build, files: names }, null, 2) + '\n');

  fs.mkdirSync(site, { recursive: true });
  removeOthers(site, writeSite(site, files));
  const bytes = Object.values(files).reduce((sum, b) => sum + b.length, 0);
  console.log('finish-site: build ' + build + ', ' + Object.keys(files).length + ' files, ' + bytes + ' bytes in ' + site);
}

main();
