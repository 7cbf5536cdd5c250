#!/usr/bin/env node
// The real desktop window end to end, under Xvfb, driven by xdotool with
// real mouse clicks and held keys: splash, main menu (the sound switched
// off), the map, the first mission's help and preflight screens, a short
// flight firing the guns, the pause menu, back to the map and the main menu,
// and the exit question answered yes. The window writes its state lines (how
// the script knows which screen is on show and where its items are) and
// records its run; the recording, replayed headless, must give the same
// state lines (the draw-call counts aside), and draws the screenshots of every step. Then the game starts
// again on the same data folder: the sound is still off, the first mission
// still started, its help not shown again.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" node tests/window/e2e.js BINARY OUTPUT_FOLDER
//   (tests/window/run.sh BINARY OUTPUT_FOLDER does that; ctest runs it)
//
// Exits 77 (skipped) when there is no X display or no xdotool.
'use strict';

const assert = require('assert');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const SIZE = { width: 1280, height: 720 };
const binary = path.resolve(process.argv[2] || 'build/skyfray');
const output = path.resolve(process.argv[3] || 'build/window-e2e');

function skip(why) {
  console.log('window e2e: skipped: ' + why);
  process.exit(77);
}
if (!process.env.DISPLAY) skip('no X display (run it under xvfb-run)');
try {
  execFileSync('xdotool', ['version'], { stdio: 'ignore' });
} catch (e) {
  skip('xdotool is missing');
}

fs.rmSync(output, { recursive: true, force: true });
fs.mkdirSync(output, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfray-window-e2e-'));
const data = path.join(work, 'data');
fs.mkdirSync(data);
fs.writeFileSync(path.join(work, 'openal.conf'), '[general]\ndrivers=null\n');
const env = { ...process.env, SDL_VIDEO_X11_FORCE_EGL: '1', ALSOFT_CONF: path.join(work, 'openal.conf') };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const xdo = (...args) => execFileSync('xdotool', args.map(String), { encoding: 'utf8' }).trim();

// One run of the window, with the screens it passed through.
class Game {
  constructor(name, extra) {
    this.name = name;
    this.stateFile = path.join(work, name + '.jsonl');
    this.log = path.join(output, name + '.log');
    this.steps = [];
    const args = ['--size', SIZE.width + 'x' + SIZE.height, '--seed', '5', '--data-dir', data];
    args.push('--state', this.stateFile, '--state-every', '1', ...extra);
    this.process = spawn(binary, args, { env, stdio: ['ignore', 'ignore', fs.openSync(this.log, 'w')] });
    this.exited = new Promise((resolve) => this.process.on('exit', (code, signal) => resolve({ code, signal })));
    this.exitCode = null;
    this.exited.then((result) => (this.exitCode = result));
  }

  // The last state line written.
  state() {
    let text = '';
    try {
      text = fs.readFileSync(this.stateFile, 'utf8');
    } catch (e) {
      return null;
    }
    const lines = text.trim().split('\n');
    for (let i = lines.length - 1; i >= 0; --i) {
      try {
        return JSON.parse(lines[i]);
      } catch (e) {
        // a line being written
      }
    }
    return null;
  }

  async waitFor(predicate, what, seconds = 60) {
    const until = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < until) {
      if (this.exitCode) throw new Error(this.name + ' ended (' + JSON.stringify(this.exitCode) + ') waiting for ' + what + '\n' + fs.readFileSync(this.log, 'utf8'));
      last = this.state();
      if (last && predicate(last)) return last;
      await sleep(50);
    }
    throw new Error(this.name + ': timed out waiting for ' + what + '; last state ' + JSON.stringify(last));
  }

  // Waits until screen `menu` is on show and at rest; notes the step.
  async screen(menu, step, extra = () => true) {
    const s = await this.waitFor((s) => s.menu === menu && !s.transition && extra(s), menu + ' (' + step + ')');
    this.note(step, s);
    return s;
  }

  note(step, s) {
    console.log('window e2e: ' + this.name + ': ' + step + ' (frame ' + s.frame + ')');
    this.steps.push({ step, frame: s.frame });
  }

  async findWindow() {
    const until = Date.now() + 60000;
    while (Date.now() < until) {
      try {
        this.window = xdo('search', '--onlyvisible', '--pid', this.process.pid, '--name', 'Skyfray').split('\n')[0];
        if (this.window) break;
      } catch (e) {
        // not mapped yet
      }
      await sleep(100);
    }
    assert.ok(this.window, 'the window appears');
    xdo('windowfocus', '--sync', this.window);
  }

  // Waits until `frames` more frames have run (and at least `ms`): a slow
  // machine, or a sanitized build, runs fewer frames a second.
  async waitFrames(frames, ms = 0) {
    const from = this.state().frame;
    const earliest = Date.now() + ms;
    await this.waitFor((s) => s.frame >= from + frames && Date.now() >= earliest, frames + ' frames');
  }

  // A left click held for a tenth of a second and at least two frames, so
  // that the press and the release fall in different frames, as a finger's
  // would.
  async click(item) {
    const [x, y, w, h] = item.rect;
    xdo('mousemove', '--window', this.window, Math.round(x + w / 2), Math.round(y + h / 2));
    xdo('mousedown', '1');
    await this.waitFrames(2, 100);
    xdo('mouseup', '1');
  }

  async clickMsg(s, msg, pick = (items) => items[0]) {
    const items = s.items.filter((i) => i.msg === msg);
    assert.ok(items.length > 0, 'an item of ' + msg + ' on ' + s.menu + ': ' + JSON.stringify(s.items));
    await this.click(pick(items));
  }

  async hold(key, frames, ms) {
    xdo('keydown', key);
    await this.waitFrames(frames, ms);
    xdo('keyup', key);
  }

  async press(key) {
    await this.hold(key, 2, 100);
  }
}

async function firstRun() {
  const game = new Game('first', ['--record', path.join(work, 'first.replay')]);
  await game.findWindow();
  game.note('splash', await game.waitFor((s) => s.menu === 'StartMenuMsg', 'the splash'));
  let s = await game.screen('MainMenuMsg', 'main menu');
  assert.strictEqual(s.sound, true, 'a first start has the sound on');
  await game.clickMsg(s, 'MainMenuMsg');  // the sound switch
  s = await game.screen('MainMenuMsg', 'sound switched off', (s) => s.sound === false);
  await game.clickMsg(s, 'CampaignMenuMsg');
  s = await game.screen('CampaignMenuMsg', 'map');
  await game.clickMsg(s, 'MethodMenuMsg');  // the first mission's flag
  s = await game.screen('HelpMenuMsg', 'help (first start)');
  await game.press('Escape');
  s = await game.screen('GameMenuMsg', 'preflight');
  assert.strictEqual(s.mission, '0-1-1');
  await game.clickMsg(s, 'MethodMenuMsg');  // play
  s = await game.waitFor((s) => s.mode === 'Play' && !s.transition && s.player, 'the flight');
  game.note('flying', s);
  const before = s;

  // Full throttle with the nose up, then the guns held for a second.
  await game.hold('Up', 30, 500);
  const climbing = game.state();
  xdo('keydown', 'space');
  let most = 0;
  await game.waitFor((s) => {
    most = Math.max(most, s.objs);
    return s.frame >= climbing.frame + 60;
  }, 'a second of firing');
  xdo('keyup', 'space');
  s = game.state();
  game.note('firing', s);
  assert.ok(climbing.player.x > before.player.x, 'the aircraft flies on: ' + JSON.stringify([before.player, climbing.player]));
  assert.ok(most > climbing.objs + 3, 'the guns add bullets: ' + climbing.objs + ' objects before, ' + most + ' while firing');
  assert.strictEqual(s.nonFinite, 0);

  await game.press('Escape');
  s = await game.screen('GameMenuMsg', 'pause', (s) => s.mode === 'Paused');
  await game.clickMsg(s, 'CampaignMenuMsg');
  s = await game.screen('CampaignMenuMsg', 'back to the map');
  await game.press('Escape');
  s = await game.screen('MainMenuMsg', 'main menu again');
  await game.press('Escape');
  await game.waitFor((s) => s.menu === 'MethodMenuMsg' && !s.transition, 'the exit question');
  await game.waitFrames(25, 400);  // the question comes in
  s = game.state();
  game.note('exit question', s);
  // Yes: the last item that runs callbacks, on the left.
  const yes = s.items.filter((i) => i.msg === 'MethodMenuMsg').pop();
  assert.ok(yes && yes.rect[0] + yes.rect[2] < SIZE.width / 2, 'yes on the left: ' + JSON.stringify(s.items));
  await game.click(yes);
  const end = await Promise.race([game.exited, sleep(30000).then(() => null)]);
  assert.deepStrictEqual(end, { code: 0, signal: null }, 'the game closes by itself after yes');
  return game;
}

// The recording replayed headless: the same state lines, and the pictures.
function replay(game) {
  const replayState = path.join(work, 'replay.jsonl');
  const shots = [];
  for (const [i, { step, frame }] of game.steps.entries()) {
    const name = String(i + 1).padStart(2, '0') + '-' + step.replace(/[^a-z0-9]+/g, '-') + '.png';
    shots.push('--screenshot', Math.max(0, frame - 1) + ':' + path.join(output, name));
  }
  execFileSync(binary, ['--replay', path.join(work, 'first.replay'), '--state', replayState, '--state-every', '1', ...shots], {
    env: { ...env, SDL_VIDEODRIVER: 'offscreen' },
    stdio: ['ignore', 'ignore', fs.openSync(path.join(output, 'replay.log'), 'w')],
  });
  const windowLines = fs.readFileSync(game.stateFile, 'utf8').trim().split('\n');
  const replayLines = fs.readFileSync(replayState, 'utf8').trim().split('\n');
  assert.strictEqual(replayLines.length, windowLines.length, 'as many state lines in the replay as in the window');
  // Byte for byte, the draw calls too: the window and the offscreen
  // framebuffer are drawn by the same layer with the same batching, so the
  // same frame costs the same calls in both.
  for (let i = 0; i < windowLines.length; ++i) {
    if (windowLines[i] !== replayLines[i]) {
      assert.fail('state line ' + (i + 1) + ' differs:\nwindow: ' + windowLines[i] + '\nreplay: ' + replayLines[i]);
    }
  }
  console.log('window e2e: the recording replays to the same ' + windowLines.length + ' state lines');
}

async function secondRun() {
  const game = new Game('second', []);
  await game.findWindow();
  let s = await game.screen('MainMenuMsg', 'restarted: main menu');
  assert.strictEqual(s.sound, false, 'the sound switch survives a restart');
  await game.clickMsg(s, 'CampaignMenuMsg');
  s = await game.screen('CampaignMenuMsg', 'restarted: map');
  await game.clickMsg(s, 'MethodMenuMsg');
  s = await game.waitFor((s) => ['HelpMenuMsg', 'GameMenuMsg'].includes(s.menu) && !s.transition, 'the preflight');
  assert.strictEqual(s.menu, 'GameMenuMsg', 'the help of the first start is not shown again');
  assert.strictEqual(s.mission, '0-1-1');
  assert.strictEqual(s.status, 0, 'the first mission is still started');
  game.note('restarted: preflight', s);
  game.process.kill('SIGTERM');
  const end = await game.exited;
  assert.deepStrictEqual(end, { code: 128 + 15, signal: null }, 'SIGTERM ends the game after the frame under way');
  assert.ok(fs.existsSync(path.join(data, 'last-run.replay')), 'the desktop keeps the last run\'s recording');
}

(async () => {
  const started = Date.now();
  const game = await firstRun();
  replay(game);
  await secondRun();
  console.log('window e2e: passed in ' + ((Date.now() - started) / 1000).toFixed(1) + ' s; pictures in ' + output);
  fs.rmSync(work, { recursive: true, force: true });
})().catch((error) => {
  console.error('window e2e: FAILED: ' + (error.stack || error));
  console.error('(the runs\' files stay in ' + work + ')');
  process.exit(1);
});
