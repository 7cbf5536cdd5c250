// Keeping the game: the service worker (sw.js) that lets it start and play
// offline, and a small "Install" button on the main menu where the browser
// offers to put the game on the home screen.
'use strict';
(function () {
  // Registered once the game runs: its files are in the browser's HTTP cache
  // by then, so the worker's first fill downloads nothing twice.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.log('sw.js: offline play is not available: ' + error.message);
    });
  }
  if (window.skyfray && window.skyfray.firstFrameAt) keepForOffline();
  else document.addEventListener('skyfray-first-frame', keepForOffline, { once: true });

  // The browser's offer, held until the player taps the button. The button
  // shows on the main menu only, where it covers nothing of the game's.
  let offer = null;
  let watching = null;
  const button = document.createElement('button');
  button.id = 'install';
  button.type = 'button';
  button.hidden = true;
  button.setAttribute('aria-label', 'Install Skyfray on this device');
  button.innerHTML = '<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M12 3v11m-5-5 5 5 5-5M5 20h14" ' +
    'fill="none" stroke="currentColor" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/></svg>Install';
  document.body.appendChild(button);

  function onMainMenu() {
    const state = window.skyfray && window.skyfray.state();
    return !!state && state.menu === 'MainMenuMsg' && !state.transition;
  }

  function update() {
    button.hidden = !(offer && onMainMenu());
  }

  function withdraw() {
    offer = null;
    clearInterval(watching);
    watching = null;
    button.hidden = true;
  }

  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    offer = event;
    if (!watching) watching = setInterval(update, 400);
    update();
  });
  window.addEventListener('appinstalled', withdraw);

  // The game's own touch handling never sees the button's taps.
  for (const type of ['touchstart', 'touchend', 'pointerdown', 'mousedown']) {
    button.addEventListener(type, (event) => event.stopPropagation());
  }
  button.addEventListener('click', () => {
    const asked = offer;
    withdraw();
    if (!asked) return;
    asked.prompt();
    Promise.resolve(asked.userChoice).then((choice) => {
      console.log('install: the player chose ' + (choice && choice.outcome));
    });
  });
})();
