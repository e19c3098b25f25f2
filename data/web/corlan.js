// The receiver's panel in a browser: everything shown comes from the program over the web
// socket, everything changed goes back to it as one small message; the page keeps no state of
// the receiver of its own.
'use strict';

const query = new URLSearchParams(location.search);
const code = query.get('code');
const $ = (id) => document.getElementById(id);
const MODES = ['AM', 'LSB', 'USB', 'CW'];
const AGCS = [[1, 'Slow'], [2, 'Med'], [3, 'Fast']];
const PING_MS = 20000;
const RETRY_MS = 3000;
const LISTS_MS = 30000;
const SEND_LEVEL_MS = 100;      // a dragged slider is sent at most this often
const CLOSE_FULL = 4000;        // the program's close of a page beyond its listeners
// The play-out queue: sound is scheduled a margin ahead to ride out network jitter, starting at
// PLAY_AHEAD_S. Each time the queue runs dry the margin grows by MARGIN_STEP_S (to MAX_MARGIN_S at
// most), so a jittery network costs delay and a steady one none; a frame that would stand more
// than QUEUE_SLACK_S beyond the margin is left out, so the queue stays near the margin instead
// of creeping up as the sound card's and the browser's clocks drift apart.
const PLAY_AHEAD_S = 0.04;
const MARGIN_STEP_S = 0.01;
const MAX_MARGIN_S = 0.12;
const QUEUE_SLACK_S = 0.03;
const STRIP_SECONDS = 180;      // the strength strip's length
const PEAK_HOLD_S = 10;
const STRIP_FLOOR_DB = -60;

// What tests and benchmarks read.
const corlan = window.corlan = {
  state: null, control: null, frames: 0, level: 0, shownHz: 0, shownAt: 0, sentAt: 0, onsetAt: 0, errors: [],
  sent: [], full: false, aheadMax: 0, strip: [], stations: [], spectrumRows: 0, lastRow: null,
};

let ws = null;
let tables = null;
let audio = null;  // {ctx, gain, analyser, next, rate}
let listening = false;
let inControl = true;
let linkTune = null;  // what a link's "?f=" asks, until the page may control

function send(msg) {
  if (!ws || ws.readyState !== WebSocket.OPEN) return;
  if (msg.t !== 'ping') {
    corlan.sentAt = Date.now();
    corlan.sent.push(msg);
    if (corlan.sent.length > 200) corlan.sent.shift();
  }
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
    s.textContent = '–';  // nothing known before the first state
    s.className = 'dim';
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

// ---- The meter and the strength ----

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

// 0..10 across the half circle.
const meterAngle = (v) => (Math.max(0, Math.min(10, v)) / 10) * 180 - 90;
function showNeedle(needle) {
  corlan.needleShown = needle;
  $('needle').style.transform = `rotate(${meterAngle(needle)}deg)`;
}

// The squelch: a lamp as on the panel (open, closed, unlit while the receiver is away) and its
// threshold marked on the meter's scale.
function showSquelch(s, away) {
  const lamp = $('sqlamp');
  lamp.classList.toggle('open', !away && s.squelchOpen !== false);
  lamp.classList.toggle('closed', !away && s.squelchOpen === false);
  lamp.textContent = away ? 'squelch' : s.squelchOpen === false ? 'squelch closed' : 'squelch open';
  $('sqmark').style.transform = `rotate(${meterAngle(s.squelchMark || 0)}deg)`;
}

// A dB figure below full scale of the meter: the needle's 0..10 as 20·log10(needle/10).
const needleDb = (v) => (v > 0 ? 20 * Math.log10(v / 10) : -Infinity);

function showStrength(s, away) {
  const db = away || s.db === null || s.db === undefined ? null : s.db;
  $('db').textContent = db === null ? '– dB' : `${db.toFixed(1)} dB`;
  corlan.db = db;
  stripValue = db;
}

// The strip: one column a second for the last minutes, with the peak of the last seconds held
// and the squelch's threshold across it.
let stripValue = null;
function stripTick() {
  const strip = corlan.strip;
  strip.push(stripValue === null ? STRIP_FLOOR_DB : Math.max(STRIP_FLOOR_DB, stripValue));
  if (strip.length > STRIP_SECONDS) strip.shift();
  drawStrip();
}
function drawStrip() {
  const canvas = $('history');
  const g = canvas.getContext('2d');
  const w = canvas.width, h = canvas.height;
  const y = (db) => h - (h * (Math.max(STRIP_FLOOR_DB, Math.min(0, db)) - STRIP_FLOOR_DB)) / -STRIP_FLOOR_DB;
  g.fillStyle = '#111'; g.fillRect(0, 0, w, h);
  g.strokeStyle = '#333'; g.fillStyle = '#789'; g.font = '10px sans-serif';
  for (let db = 0; db > STRIP_FLOOR_DB; db -= 20) {
    g.beginPath(); g.moveTo(0, y(db)); g.lineTo(w, y(db)); g.stroke();
    g.fillText(`${db} dB`, 2, y(db) + 10);
  }
  const strip = corlan.strip;
  const dx = w / STRIP_SECONDS;
  const x0 = w - strip.length * dx;
  g.fillStyle = '#2a8a3a';
  strip.forEach((v, i) => g.fillRect(x0 + i * dx, y(v), Math.ceil(dx), h - y(v)));
  g.strokeStyle = '#e8e8e8'; g.beginPath();
  corlan.peaks = strip.map((_, i) => Math.max(...strip.slice(Math.max(0, i - PEAK_HOLD_S + 1), i + 1)));
  corlan.peaks.forEach((p, i) => (i ? g.lineTo : g.moveTo).call(g, x0 + i * dx, y(p)));
  g.stroke();
  if (corlan.state) {
    const mark = needleDb(corlan.state.squelchMark || 0);
    if (mark > STRIP_FLOOR_DB) {
      g.strokeStyle = '#ffb000'; g.setLineDash([6, 4]);
      g.beginPath(); g.moveTo(0, y(mark)); g.lineTo(w, y(mark)); g.stroke(); g.setLineDash([]);
    }
  }
}

// ---- The controls ----

// A slider sends each level once: while dragged at most every SEND_LEVEL_MS and the last
// position when it stops, and never a level it has just sent.
function levelSlider(id) {
  const el = $(id);
  let sent = null, at = 0, timer = null;
  const push = () => {
    clearTimeout(timer);
    timer = null;
    const level = Number(el.value);
    if (level === sent) return;
    sent = level;
    at = Date.now();
    send({t: id, level});
  };
  el.addEventListener('input', () => {
    const wait = SEND_LEVEL_MS - (Date.now() - at);
    if (wait <= 0) push();
    else if (!timer) timer = setTimeout(push, wait);
  });
  el.addEventListener('change', push);
  // The state moved it: that level is the receiver's, not one to send again.
  return (level) => { if (document.activeElement !== el && !timer) { el.value = level; sent = Number(el.value); } };
}
let showVolume, showSquelchLevel;

function tuneTyped(text) {
  $('entrynote').textContent = '';
  if (text.trim()) send({t: 'entry', text: text.trim()});
}

function buildControls() {
  buildDigits();
  buildMeter();
  $('up').addEventListener('click', () => send({t: 'step', n: 1}));
  $('down').addEventListener('click', () => send({t: 'step', n: -1}));
  $('typed').addEventListener('submit', (e) => {
    e.preventDefault();
    tuneTyped($('freq').value);
  });
  $('freq').addEventListener('input', () => { $('entrynote').textContent = ''; });
  for (const m of MODES) button(m, () => send({t: 'mode', mode: m}), $('modes')).dataset.mode = m;
  for (const [n, name] of AGCS) button('AGC ' + name, () => send({t: 'agc', agc: n}), $('agcs')).dataset.agc = n;
  $('filter').addEventListener('change', () => send({t: 'filter', width: Number($('filter').value)}));
  $('stepsize').addEventListener('change', () => send({t: 'stepsize', step: Number($('stepsize').value)}));
  showVolume = levelSlider('volume');
  showSquelchLevel = levelSlider('squelch');
  $('listen').addEventListener('click', toggleListening);
  $('control').addEventListener('click', () => send({t: 'take'}));
  // The listener's own volume and mute: this page's sound only, kept in this browser.
  const stored = Number(localStorage.getItem('corlan.myvolume'));
  if (localStorage.getItem('corlan.myvolume') !== null && stored >= 0 && stored <= 1) $('myvolume').value = stored;
  $('myvolume').addEventListener('input', () => {
    localStorage.setItem('corlan.myvolume', $('myvolume').value);
    applyMyVolume();
  });
  $('mymute').addEventListener('click', () => {
    const muted = $('mymute').getAttribute('aria-pressed') !== 'true';
    $('mymute').setAttribute('aria-pressed', String(muted));
    $('mymute').classList.toggle('on', muted);
    $('mymute').textContent = muted ? 'Muted' : 'Mute';
    applyMyVolume();
  });
  $('onairband').addEventListener('change', askLists);
  document.addEventListener('keydown', keyDown);
  setInterval(stripTick, 1000);
  drawStrip();
}

// The panel's keys: digits (and the point) start a typed frequency ended by Enter, k or M;
// + and - and Up/Down step, PgUp/PgDn ten steps; the letters of the modes choose them.
const MODE_KEYS = {a: 'AM', l: 'LSB', u: 'USB', c: 'CW'};
function keyDown(e) {
  if (e.ctrlKey || e.altKey || e.metaKey) return;
  const box = $('freq');
  if (e.target === box) {
    if (e.key === 'k' || e.key === 'K' || e.key === 'm' || e.key === 'M') {
      e.preventDefault();
      tuneTyped(box.value + (e.key.toLowerCase() === 'k' ? 'k' : 'M'));
      box.value = '';
    } else if (e.key === 'Escape') {
      box.value = '';
      box.blur();
    }
    return;
  }
  if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
  if (/^[0-9.]$/.test(e.key)) {
    box.value = '';
    box.focus();  // the key itself goes on into the box
    return;
  }
  const steps = {'+': 1, '=': 1, '-': -1, ArrowUp: 1, ArrowDown: -1, PageUp: 10, PageDown: -10}[e.key];
  if (steps) {
    e.preventDefault();
    send({t: 'step', n: steps});
  } else if (MODE_KEYS[e.key.toLowerCase()]) {
    send({t: 'mode', mode: MODE_KEYS[e.key.toLowerCase()]});
  }
}

function fillTables(t) {
  tables = t;
  const filter = $('filter');
  filter.replaceChildren(...t.filters.map((w) => new Option(`${w} Hz`, w)));
  $('stepsize').replaceChildren(...t.steps.map((s) => new Option(s.label, s.hz)));
  const bands = $('bands');
  bands.replaceChildren();
  const choice = $('onairband');
  choice.replaceChildren(new Option('All bands', ''));
  for (const b of t.bands) {
    const label = b.label || b.name;
    const el = button(label, () => send({t: 'band', band: b.n}), bands);
    el.dataset.low = b.low * 1e6;
    el.dataset.high = b.high * 1e6;
    choice.appendChild(new Option(label, b.n));
  }
}

function showState(s) {
  corlan.state = s;
  const presence = PRESENCE[s.presence] ? s.presence : s.link ? 'answering' : 'absent';
  const away = presence !== 'answering';
  showFrequency(s.hz);
  showNeedle(away ? 0 : s.needle);
  showSquelch(s, away);
  showStrength(s, away);
  $('station').textContent = s.station || '';
  $('bandname').textContent = s.band || '';
  $('unit').textContent = `kHz · ${s.mode} · ${s.filter} Hz · step ${s.stepLabel}`;
  for (const b of $('modes').children) b.classList.toggle('on', b.dataset.mode === s.mode);
  for (const b of $('agcs').children) b.classList.toggle('on', Number(b.dataset.agc) === s.agc);
  if (document.activeElement !== $('filter')) $('filter').value = s.filter;
  if (document.activeElement !== $('stepsize')) $('stepsize').value = s.step;
  showVolume(s.volume);
  showSquelchLevel(s.squelch);
  for (const b of $('bands').children)
    b.classList.toggle('here', s.hz >= Number(b.dataset.low) && s.hz <= Number(b.dataset.high));
  showPresence(presence);
  if (corlan.shownHz !== s.hz) {
    corlan.shownHz = s.hz;
    corlan.shownAt = Date.now();
    markStations();
  }
  if (!linkTune) followInUrl();
  tryLinkTune();
}

// Whether the receiver answers, as the program's link tells it: a page whose receiver is silent
// or gone says so over the display, and its digits dim, rather than showing a frequency as if live.
const PRESENCE = {answering: 'receiver on line', silent: 'No reply from receiver', absent: 'Receiver not connected'};
function showPresence(presence) {
  const away = presence !== 'answering';
  setBadge($('link'), PRESENCE[presence], !away);
  $('presence').textContent = away ? PRESENCE[presence] : '';
  $('display').classList.toggle('away', away);
}

// ---- Who controls ----

let takeoverAt = 0;  // when a tap takes control, on this page's clock
function showControl(c) {
  corlan.control = c;
  inControl = c.control !== 'in use';
  takeoverAt = Date.now() + (c.takeoverIn || 0) * 1000;
  showControlBadge();
  for (const el of document.querySelectorAll('#tuning *, #settings *, #levels input:not(#myvolume), #bands button, #digits span, #stations li, #buttons button'))
    el.classList.toggle('locked', !inControl);
  // The message of a refused change lasts only as long as it is true.
  if (inControl && $('message').dataset.about === 'control') message('');
  const n = c.pages || 1;
  $('pages').textContent = `${n} ${n === 1 ? 'page' : 'pages'} · ${c.listeners || 0} listening`;
  const none = c.audio === 'none';
  // Stop stays usable while this page plays, whatever happens to the input meanwhile.
  $('listen').disabled = none && !listening;
  $('audio').textContent = none ? 'no sound input' : c.audio === 'on' ? 'sound on' : 'sound off';
  $('audio').classList.toggle('good', c.audio === 'on');
  $('audio').classList.toggle('bad', none);
  if (audio) audio.rate = c.rate;
  tryLinkTune();
}
function showControlBadge() {
  const c = corlan.control;
  if (!c) return;
  const left = Math.ceil((takeoverAt - Date.now()) / 1000);
  const text = c.control === 'you' ? 'you control' : c.control === 'free' ? 'control free'
    : left > 0 ? `another page controls · take over in ${left} s` : 'another page controls · tap to take over';
  setBadge($('control'), text, inControl);
  $('control').disabled = c.control !== 'in use' || left > 0;
}
setInterval(showControlBadge, 1000);

function setBadge(el, text, good) {
  el.textContent = text;
  el.classList.toggle('good', !!good);
  el.classList.toggle('bad', !good);
}

function message(text, about) {
  $('message').textContent = text;
  $('message').dataset.about = about || '';
}

function showError(m) {
  corlan.errors.push(m.error);
  if (m.about === 'entry') $('entrynote').textContent = m.error;
  else if (m.error === 'in use') message('Another page is in control', 'control');
  else message(m.error);
}

// ---- Links that tune: "?f=9580am" ----

function readLink() {
  const f = query.get('f');
  const m = f && /^(\d+(?:\.\d+)?)(am|lsb|usb|cw)?$/i.exec(f.trim());
  if (m) linkTune = {khz: m[1], mode: m[2] ? m[2].toUpperCase() : null};
}
function tryLinkTune() {
  if (!linkTune || !corlan.state || !corlan.control) return;
  const t = linkTune;
  linkTune = null;
  if (corlan.control.control === 'in use') {
    message(`Another page is in control: ${t.khz} kHz was not tuned`, 'control');
    return;
  }
  send({t: 'entry', text: t.khz + 'k'});
  if (t.mode) send({t: 'mode', mode: t.mode});
}
// The address follows the receiver, so that it can be copied as a link to what is heard; a
// knob held down retunes faster than the browser lets an address change, so it follows at most
// every URL_MS.
const URL_MS = 500;
let urlTimer = null;
function followInUrl() {
  if (urlTimer) return;
  urlTimer = setTimeout(() => {
    urlTimer = null;
    const s = corlan.state;
    const params = new URLSearchParams(location.search);
    params.set('f', `${Number((s.hz / 1000).toFixed(3))}${(s.mode || '').toLowerCase()}`);
    const url = `${location.pathname}?${params}`;
    if (url !== location.pathname + location.search) history.replaceState(null, '', url);
  }, URL_MS);
}

// ---- On the air now, and the memories ----

// The program filters by band: a long list is not sent whole to be cut here.
function askLists() {
  send({t: 'lists', band: Number($('onairband').value) || 0});
}
function showStations(m) {
  corlan.stations = m.stations;
  const list = $('stations');
  list.replaceChildren();
  for (const st of m.stations) {
    const li = document.createElement('li');
    li.dataset.n = st.n;
    li.dataset.hz = Math.round(st.mhz * 1e6);
    const khz = document.createElement('span');
    khz.className = 'khz';
    khz.textContent = (st.mhz * 1000).toFixed(st.mhz * 1000 % 1 ? 1 : 0);
    const name = document.createElement('span');
    name.textContent = [st.name, st.mode, st.language, st.location].filter(Boolean).join(' · ');
    li.append(khz, name);
    li.classList.toggle('locked', !inControl);
    li.addEventListener('click', () => send({t: 'station', n: st.n}));
    list.appendChild(li);
  }
  $('onairmore').textContent = m.total > m.stations.length
    ? `${m.total - m.stations.length} more on the air: choose a band` : '';
  markStations();
}
function markStations() {
  for (const li of $('stations').children) li.classList.toggle('here', Number(li.dataset.hz) === corlan.shownHz);
}
function showButtons(m) {
  const box = $('buttons');
  box.replaceChildren();
  for (const b of m.buttons) {
    const el = button(b.caption, () => send({t: 'memory', button: b.n}), box);
    el.disabled = !b.set;
    el.classList.toggle('locked', !inControl);
  }
}

// ---- Sound ----

function applyMyVolume() {
  if (!audio) return;
  const muted = $('mymute').getAttribute('aria-pressed') === 'true';
  audio.gain.gain.value = muted ? 0 : Number($('myvolume').value);
}

function toggleListening() {
  listening = !listening;
  if (listening && !audio) {
    const ctx = new AudioContext({latencyHint: 'interactive'});
    const gain = ctx.createGain();
    const analyser = ctx.createAnalyser();
    analyser.fftSize = 1024;
    gain.connect(analyser);
    analyser.connect(ctx.destination);
    audio = {ctx, gain, analyser, next: 0, margin: PLAY_AHEAD_S, rate: (corlan.control && corlan.control.rate) || 12000};
    applyMyVolume();
    setInterval(measureLevel, 100);
  }
  if (audio) (listening ? audio.ctx.resume() : audio.ctx.suspend()).catch(() => {});
  $('listen').classList.toggle('on', listening);
  $('listen').textContent = listening ? 'Stop' : 'Listen';
  if (corlan.control) showControl(corlan.control);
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
  if (audio.next < now) {
    // Ran dry (or the first frame): the margin starts again, a little longer after a dry spell.
    if (audio.next > 0) {
      corlan.dry = (corlan.dry || 0) + 1;
      audio.margin = Math.min(MAX_MARGIN_S, audio.margin + MARGIN_STEP_S);
    }
    audio.next = now + audio.margin;
  }
  if (audio.next > now + audio.margin + QUEUE_SLACK_S) return;
  corlan.aheadMax = Math.max(corlan.aheadMax, audio.next - now);
  corlan.margin = audio.margin;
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
    askLists();
    if (listening) send({t: 'listen', on: true});
  });
  ws.addEventListener('message', (e) => {
    if (typeof e.data !== 'string') { play(e.data); return; }
    const m = JSON.parse(e.data);
    if (corlan.full) { corlan.full = false; $('presence').textContent = ''; }
    if (m.t === 'state') showState(m);
    else if (m.t === 'tables') fillTables(m);
    else if (m.t === 'control') showControl(m);
    else if (m.t === 'onair') showStations(m);
    else if (m.t === 'buttons') showButtons(m);
    else if (m.t === 'spectrum') drawRow(m);
    else if (m.t === 'error') showError(m);
  });
  ws.addEventListener('close', (e) => {
    // Nothing is known of the receiver any more: the meter rests and the lamp goes out.
    showNeedle(0);
    showSquelch({}, true);
    showStrength({}, true);
    $('display').classList.add('away');
    if (e.code === CLOSE_FULL) {
      // Every place is taken: said as it is, and asked again until one comes free.
      corlan.full = true;
      setBadge($('link'), 'waiting for a place', false);
      $('presence').textContent = 'The receiver has 8 listeners; trying again';
    } else {
      setBadge($('link'), 'disconnected', false);
    }
    // The program may have been restarted: look again in a while.
    setTimeout(connect, RETRY_MS);
  });
}

readLink();
buildControls();
$('fall').addEventListener('click', tapWaterfall);
connect();
setInterval(() => send({t: 'ping'}), PING_MS);
// The stations on the air change with the clock and the list: asked for again now and then.
setInterval(askLists, LISTS_MS);
