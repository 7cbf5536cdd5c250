// The headless Chromium the browser tests and the web measurements play the
// page in: WebGL drawn by SwiftShader, no sandbox (test machines run in
// containers), no background traffic to count by mistake, and a phone's
// touch screen at its CSS size and device pixels.
'use strict';

const { chromium } = require('playwright-core');

const LAUNCH = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking'],
};

// The browser context of a phone { width, height, scale }.
function phoneContext(phone) {
  return { viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, hasTouch: true, isMobile: true };
}

// A browser with a fresh profile of its own; contexts are made per run.
function launchBrowser() {
  return chromium.launch(LAUNCH);
}

// A phone's browser keeping its profile in `profile` (storage, the service worker).
function launchPhone(profile, phone) {
  return chromium.launchPersistentContext(profile, { ...LAUNCH, ...phoneContext(phone) });
}

module.exports = { launchBrowser, launchPhone, phoneContext };
