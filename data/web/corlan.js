// The receiver's panel in a browser: everything shown comes from the program over the web
// socket, everything changed goes back to it as one small message; the page keeps no state of
// the receiver of its own.
'use strict';

const code = new URLSearchParams(location.search).get('code');
const $ = (id) => document.getElementById(id);
const MODES = ['AM', 'LSB', 'USB', 'CW'];
const AGCS = [[1, 'Slow'], [2, 'Med'], [3, 'Fast']];
const PING_MS = 20000;
const SEND_LEVEL_MS = 100;      // a dragged slider is sent at most this often
const PLAY_AHEAD_S = 0.08;      // sound is scheduled this far ahead to ride out network jitter
const MAX_AHEAD_S = 0.16;       // more than this queued and the frame is dropped, so the delay stays short

// What tests and benchmarks read.
const corlan = window.corlan = {
  state: null, control: null, frames: 0, level: 0, shownHz: 0, shownAt: 0, sentAt: 0, onsetAt: 0, errors: [],
  spectrumRows: 0, lastRow: null,
};

let ws = null;
let tables = null;
let audio = null;  // {ctx, gain, analyser, next, rate}
let listening = false;
let inControl = true;

function send(msg) {
  if (!ws || ws.readyState !== WebSocket.OPEN) return;
  if (msg.t !== 'ping') corlan.sentAt = Date.now();
  ws.send(JSON.stringify(msg));
}

function button(text, onClick, parent) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  b.addEventListener('click', onClick);
  parent.appendChild(b);
  return b;
}

// ---- The frequency display: eight digits of Hz shown as kHz, each turned by the wheel ----

const digitSpans = [];
function buildDigits() {
  const box = $('digits');
  for (let place = 0; place < 8; ++place) {
    if (place === 5) {
      const dot = document.createElement('span');
      dot.className = 'dot';
      dot.textContent = '.';
      box.appendChild(dot);
    }
    const s = document.createElement('span');
    s.textContent = '0';
    s.addEventListener('wheel', (e) => {
      e.preventDefault();
      turnDigit(place, e.deltaY < 0 ? 1 : -1);
    }, {passive: false});
    // On a touch screen: a tap on the upper half of a digit turns it up, on the lower half down.
    s.addEventListener('click', (e) => {
      const r = s.getBoundingClientRect();
      turnDigit(place, e.clientY < r.top + r.height / 2 ? 1 : -1);
    });
    digitSpans.push(s);
    box.appendChild(s);
  }
}

// Notches come faster than a message each is worth: those of one place within WHEEL_MS go as one.
const WHEEL_MS = 50;
const MAX_NOTCHES = 50;
let wheel = null;  // {place, n}
function turnDigit(place, n) {
  if (wheel && wheel.place !== place) flushWheel();
  if (!wheel) {
    wheel = {place, n: 0};
    setTimeout(flushWheel, WHEEL_MS);
  }
  wheel.n = Math.max(-MAX_NOTCHES, Math.min(MAX_NOTCHES, wheel.n + n));
}
function flushWheel() {
  if (!wheel) return;
  if (wheel.n !== 0) send({t: 'digit', place: wheel.place, n: wheel.n});
  wheel = null;
}

function showFrequency(hz) {
  const text = String(Math.round(hz)).padStart(8, '0').slice(-8);
  let leading = true;
  for (let i = 0; i < 8; ++i) {
    leading = leading && text[i] === '0' && i < 4;
    digitSpans[i].textContent = text[i];
    digitSpans[i].classList.toggle('dim', leading);
  }
}

// ---- The meter ----

function buildMeter() {
  const g = $('ticks');
  const ns = 'http://www.w3.org/2000/svg';
  for (let i = 0; i <= 10; ++i) {
    const a = Math.PI * (1 - i / 10);
    const x = 100 + 80 * Math.cos(a), y = 100 - 80 * Math.sin(a);
    const t = document.createElementNS(ns, 'line');
    t.setAttribute('x1', x); t.setAttribute('y1', y);
    t.setAttribute('x2', 100 + 72 * Math.cos(a)); t.setAttribute('y2', 100 - 72 * Math.sin(a));
    g.appendChild(t);
    if (i % 2 === 0) {
      const l = document.createElementNS(ns, 'text');
      l.setAttribute('x', 100 + 62 * Math.cos(a) - 3); l.setAttribute('y', 100 - 62 * Math.sin(a) + 3);
      l.textContent = i;
      g.appendChild(l);
    }
  }
}

function showNeedle(needle) {
  // 0..10 across the half circle.
  $('needle').style.transform = `rotate(${(needle / 10) * 180 - 90}deg)`;
}

// ---- The controls ----

function buildControls() {
  buildDigits();
  buildMeter();
  $('up').addEventListener('click', () => send({t: 'step', n: 1}));
  $('down').addEventListener('click', () => send({t: 'step', n: -1}));
  $('typed').addEventListener('submit', (e) => {
    e.preventDefault();
    const khz = Number($('freq').value.trim().replace(',', '.'));
    if (!Number.isFinite(khz) || khz <= 0) { message('Type the frequency in kHz'); return; }
    send({t: 'tune', hz: Math.round(khz * 1000)});
  });
  for (const m of MODES) button(m, () => send({t: 'mode', mode: m}), $('modes')).dataset.mode = m;
  for (const [n, name] of AGCS) button('AGC ' + name, () => send({t: 'agc', agc: n}), $('agcs')).dataset.agc = n;
  $('filter').addEventListener('change', () => send({t: 'filter', width: Number($('filter').value)}));
  $('stepsize').addEventListener('change', () => send({t: 'stepsize', step: Number($('stepsize').value)}));
  for (const id of ['volume', 'squelch']) {
    let last = 0;
    const el = $(id);
    const push = () => { last = Date.now(); send({t: id, level: Number(el.value)}); };
    el.addEventListener('input', () => { if (Date.now() - last >= SEND_LEVEL_MS) push(); });
    el.addEventListener('change', push);
  }
  $('listen').addEventListener('click', toggleListening);
  $('control').addEventListener('click', () => send({t: 'take'}));
}

function fillTables(t) {
  tables = t;
  const filter = $('filter');
  filter.replaceChildren(...t.filters.map((w) => new Option(`${w} Hz`, w)));
  $('stepsize').replaceChildren(...t.steps.map((s) => new Option(s.label, s.hz)));
  const bands = $('bands');
  bands.replaceChildren();
  for (const b of t.bands) {
    const el = button(b.name, () => send({t: 'band', band: b.n}), bands);
    el.dataset.low = b.low * 1e6;
    el.dataset.high = b.high * 1e6;
  }
}

function showState(s) {
  corlan.state = s;
  showFrequency(s.hz);
  showNeedle(s.needle);
  $('station').textContent = s.station || '';
  $('bandname').textContent = s.band || '';
  $('unit').textContent = `kHz · ${s.mode} · ${s.filter} Hz · step ${s.stepLabel}`;
  for (const b of $('modes').children) b.classList.toggle('on', b.dataset.mode === s.mode);
  for (const b of $('agcs').children) b.classList.toggle('on', Number(b.dataset.agc) === s.agc);
  if (document.activeElement !== $('filter')) $('filter').value = s.filter;
  if (document.activeElement !== $('stepsize')) $('stepsize').value = s.step;
  if (document.activeElement !== $('volume')) $('volume').value = s.volume;
  if (document.activeElement !== $('squelch')) $('squelch').value = s.squelch;
  for (const b of $('bands').children)
    b.classList.toggle('here', s.hz >= Number(b.dataset.low) && s.hz <= Number(b.dataset.high));
  showPresence(s.presence || (s.link ? 'answering' : 'absent'));
  if (corlan.shownHz !== s.hz) { corlan.shownHz = s.hz; corlan.shownAt = Date.now(); }
}

// Whether the receiver answers, as the program's link tells it: a page whose receiver is silent
// or gone says so over the display, and its digits dim, rather than showing a frequency as if live.
const PRESENCE = {answering: 'receiver on line', silent: 'No reply from receiver', absent: 'Receiver not connected'};
function showPresence(presence) {
  const known = PRESENCE[presence] ? presence : 'absent';
  const away = known !== 'answering';
  setBadge($('link'), PRESENCE[known], !away);
  $('presence').textContent = away ? PRESENCE[known] : '';
  $('display').classList.toggle('away', away);
}

function showControl(c) {
  corlan.control = c;
  inControl = c.control !== 'in use';
  setBadge($('control'), c.control === 'in use' ? 'in use — tap to take over' : c.control === 'you' ? 'you control' : 'free',
           inControl);
  for (const el of document.querySelectorAll('#tuning *, #settings *, #levels input, #bands button, #digits span'))
    el.classList.toggle('locked', !inControl);
  const none = c.audio === 'none';
  $('listen').disabled = none;
  setBadge($('audio'), none ? 'no sound input' : c.audio === 'on' ? 'sound on' : 'sound off', c.audio === 'on');
  if (audio) audio.rate = c.rate;
}

function setBadge(el, text, good) {
  el.textContent = text;
  el.classList.toggle('good', !!good);
  el.classList.toggle('bad', !good);
}

function message(text) {
  $('message').textContent = text;
}

// ---- Sound ----

function toggleListening() {
  listening = !listening;
  if (listening && !audio) {
    const ctx = new AudioContext();
    const gain = ctx.createGain();
    const analyser = ctx.createAnalyser();
    analyser.fftSize = 1024;
    gain.connect(analyser);
    analyser.connect(ctx.destination);
    audio = {ctx, gain, analyser, next: 0, rate: (corlan.control && corlan.control.rate) || 12000};
    setInterval(measureLevel, 100);
  }
  if (audio) (listening ? audio.ctx.resume() : audio.ctx.suspend()).catch(() => {});
  $('listen').classList.toggle('on', listening);
  $('listen').textContent = listening ? 'Stop' : 'Listen';
  send({t: 'listen', on: listening});
}

function play(data) {
  corlan.frames++;
  if (!audio || !listening) return;
  const pcm = new Int16Array(data);
  const buffer = audio.ctx.createBuffer(1, pcm.length, audio.rate);
  const out = buffer.getChannelData(0);
  let peak = 0;
  for (let i = 0; i < pcm.length; ++i) {
    out[i] = pcm[i] / 32768;
    peak = Math.max(peak, Math.abs(out[i]));
  }
  const now = audio.ctx.currentTime;
  if (audio.next < now) audio.next = now + PLAY_AHEAD_S;
  if (audio.next > now + MAX_AHEAD_S) return;
  const source = audio.ctx.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.gain);
  source.start(audio.next);
  // When the first sound after silence will be heard, on the wall clock.
  if (peak > 0.05 && !corlan.onsetAt) {
    corlan.onsetArrivedAt = Date.now();
    corlan.onsetAt = corlan.onsetArrivedAt + (audio.next - now + (audio.ctx.outputLatency || 0)) * 1000;
  }
  audio.next += buffer.duration;
}

function measureLevel() {
  const samples = new Float32Array(audio.analyser.fftSize);
  audio.analyser.getFloatTimeDomainData(samples);
  let sum = 0;
  for (const v of samples) sum += v * v;
  corlan.level = Math.sqrt(sum / samples.length);
  $('level').textContent = corlan.level > 0 ? `${(20 * Math.log10(corlan.level)).toFixed(0)} dB` : 'silence';
}

// ---- The waterfall: rows of levels the program sends while the page listens ----

let fallTop = 6000;
function colour(v) {
  // Black, blue, cyan, yellow, red: the program's own waterfall colours.
  const stops = [[0, 0, 0], [0, 0, 192], [0, 192, 255], [255, 255, 0], [255, 32, 0]];
  const at = (v / 255) * (stops.length - 1);
  const i = Math.min(Math.floor(at), stops.length - 2);
  const f = at - i;
  return stops[i].map((c, k) => Math.round(c + (stops[i + 1][k] - c) * f));
}

function drawRow(m) {
  const row = Uint8Array.from(atob(m.db), (c) => c.charCodeAt(0));
  corlan.spectrumRows++;
  corlan.lastRow = Array.from(row);
  fallTop = m.top || fallTop;
  const canvas = $('fall');
  const g = canvas.getContext('2d');
  // Older rows move down one; the new one goes on top.
  g.drawImage(canvas, 0, 0, canvas.width, canvas.height - 1, 0, 1, canvas.width, canvas.height - 1);
  const line = g.createImageData(canvas.width, 1);
  for (let x = 0; x < canvas.width; ++x) {
    const [r, gr, b] = colour(row[Math.floor(x * row.length / canvas.width)]);
    line.data.set([r, gr, b, 255], x * 4);
  }
  g.putImageData(line, 0, 0);
}

function tapWaterfall(e) {
  if (!inControl) { message('Another page is in control'); return; }
  const canvas = $('fall');
  const box = canvas.getBoundingClientRect();
  const hz = Math.round(Math.min(Math.max((e.clientX - box.left) / box.width, 0), 1) * fallTop);
  send({t: 'tap', audio: hz});
}

// ---- The connection ----

function connect() {
  ws = new WebSocket(`ws://${location.host}/ws${code ? '?code=' + encodeURIComponent(code) : ''}`);
  ws.binaryType = 'arraybuffer';
  ws.addEventListener('open', () => {
    setBadge($('link'), 'connected', true);
    send({t: 'hello'});
    if (listening) send({t: 'listen', on: true});
  });
  ws.addEventListener('message', (e) => {
    if (typeof e.data !== 'string') { play(e.data); return; }
    const m = JSON.parse(e.data);
    if (m.t === 'state') showState(m);
    else if (m.t === 'tables') fillTables(m);
    else if (m.t === 'control') showControl(m);
    else if (m.t === 'spectrum') drawRow(m);
    else if (m.t === 'error') { corlan.errors.push(m.error); message(m.error === 'in use' ? 'Another page is in control' : m.error); }
  });
  ws.addEventListener('close', () => {
    setBadge($('link'), 'disconnected', false);
    // The program may have been restarted: look again in a while.
    setTimeout(connect, 3000);
  });
}

buildControls();
$('fall').addEventListener('click', tapWaterfall);
connect();
setInterval(() => send({t: 'ping'}), PING_MS);
