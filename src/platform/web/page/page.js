'use strict';
// The page's half of the web reader's front end: it shows screen memory as
// rows of text, turns the page's events into calls of the reader's
// exports, resolves the reader's waits, and hands files and print jobs to
// the browser. The reader's half is page_front_end.cpp.
const quirePage = (() => {
  const kColumns = 80;
  const kMinimumRows = 25;
  const kMaximumRows = 255;
  const kRowBytes = 160;
  const kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8;
  const kCursorClasses = ['hidden', 'underline', 'block'];
  // The classes of each attribute byte, with the blink switch off and on.
  const kAttributeClasses = /*QUIRE:ATTRIBUTES*/;
  // How far a finger moves before a touch counts as a swipe, in pixels.
  const kSwipeDistance = 40;
  const kPgUp = 73, kPgDn = 81, kEnter = 13;
  // The smallest text a touch screen shows, in CSS pixels: the grid is
  // wider than a phone then, and a sideways swipe brings the rest into view.
  const kTouchMinimumFont = 12;
  // The page's file system's errors and open flags.
  const kNoSuchFile = 44, kNotPermitted = 2, kCreate = 0o100;
  // The record of the place is kept as the reader moves, at most this
  // often (a held PgDn writes it a few times, not at every page), and at
  // once when the page is hidden or left.
  const kKeepIntervalMs = 500;
  const kStorageRefused = 'This browser does not let the page keep your place';

  const screen = document.getElementById('screen');
  const closed = document.getElementById('closed');
  const printed = document.getElementById('printed-pages');
  const heading = document.getElementById('book-title');
  const said = document.getElementById('said');
  const toolbar = document.getElementById('toolbar');
  const typed = document.getElementById('typed');
  const touchDevice = matchMedia('(pointer: coarse)').matches || 'ontouchstart' in window;
  document.documentElement.classList.toggle('touch', touchDevice);
  const cursor = document.createElement('div');
  cursor.id = 'cursor';
  screen.appendChild(cursor);

  let fs = null;
  let glyphs = [];            // the character of each byte
  let frames = [];            // whether each byte is a line-drawing or block glyph
  let rowElements = [];
  let shownBytes = [];        // what each row element shows
  let shownBlink = true;
  let wake = null;            // resolves the reader's wait for input
  let breakWake = null;       // ends a sleep early on a break
  let running = false;
  let output = '';            // the reader's standard output and error
  let written = new Set();    // files opened for writing since the last wait
  let tapKey = 'M'.charCodeAt(0);
  let cell = {width: 8, height: 16, ratio: 2};
  let fittingRows = kMinimumRows;
  let audio = null;
  let waitHooks = [];         // resolved at the reader's next wait
  let firstScreen = true;
  let keepTimer = 0;
  let refusalSaid = false;    // a refused record is said once a visit
  let choices = [];           // the list's entries on the screen: {row, first, last}
  let asking = false;         // the bottom row asks a question
  let highlightedChoice = -1;
  let textGiven = false;      // the whole text is in the page

  function exports() { return Module; }

  function wakeUp() {
    if (wake) {
      const resolve = wake;
      wake = null;
      resolve();
    }
  }

  // Cell size and row count for the window: 80 columns across, at least
  // 25 rows, cells as large as both allow.
  function measureFont() {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;font-family:QuirePc,monospace;' +
        'font-size:100px;line-height:normal;white-space:pre';
    probe.textContent = '0'.repeat(kColumns);
    document.body.appendChild(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    return {width: box.width / kColumns / 100, height: box.height / 100};
  }
  let fontShape = null;
  let baseRatio = 0;          // the pixel ratio the page opened with

  function layout() {
    if (!fontShape) fontShape = measureFont();
    if (!baseRatio) baseRatio = window.devicePixelRatio;
    // Zooming in raises the pixel ratio: the cells keep the size they had
    // unzoomed, so the text grows, and the page scrolls once it is larger
    // than the window.
    const zoom = Math.max(1, window.devicePixelRatio / baseRatio);
    document.documentElement.classList.toggle('zoomed', zoom > 1);
    const free = window.innerHeight - toolbar.offsetHeight;
    const width = window.innerWidth * zoom, height = free * zoom;
    const smallest = touchDevice ? kTouchMinimumFont : 4;
    let size = Math.max(smallest, Math.floor(2 * Math.min(
        width / (kColumns * fontShape.width), height / (kMinimumRows * fontShape.height))) / 2);
    // A cell is whole pixels high: smaller until 25 of them fit.
    while (size > smallest && kMinimumRows * Math.round(size * fontShape.height) > height) size -= 0.5;
    cell = {width: size * fontShape.width, height: Math.round(size * fontShape.height)};
    screen.style.setProperty('--font-size', size + 'px');
    screen.style.setProperty('--cell-width', cell.width + 'px');
    screen.style.setProperty('--cell-height', cell.height + 'px');
    closed.style.setProperty('--font-size', size + 'px');
    const rows = Math.min(kMaximumRows, Math.max(kMinimumRows, Math.floor(free / cell.height)));
    if (rows !== fittingRows) {
      fittingRows = rows;
      if (running) {
        exports()._quire_resize(rows);
        wakeUp();
      }
    }
  }

  function rowElement(index) {
    while (rowElements.length <= index) {
      const row = document.createElement('div');
      row.className = 'row';
      screen.insertBefore(row, cursor);
      rowElements.push(row);
      shownBytes.push(null);
    }
    return rowElements[index];
  }

  function sameBytes(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // One row of cells as runs of text of one attribute each.
  function drawRow(row, bytes, blink) {
    const fragment = document.createDocumentFragment();
    let start = 0;
    while (start < kColumns) {
      const attr = bytes[2 * start + 1];
      const frame = frames[bytes[2 * start]];
      let end = start + 1;
      while (end < kColumns && bytes[2 * end + 1] === attr && frames[bytes[2 * end]] === frame) ++end;
      let text = '';
      for (let c = start; c < end; ++c) text += glyphs[bytes[2 * c]];
      const span = document.createElement('span');
      span.className = kAttributeClasses[blink ? 1 : 0][attr];
      span.textContent = text;
      // Frames and shading are drawing, not text, for a screen reader.
      if (frame) span.setAttribute('aria-hidden', 'true');
      fragment.appendChild(span);
      start = end;
    }
    row.replaceChildren(fragment);
  }

  function readFile(path) {
    try {
      return fs.readFile(path);
    } catch (e) {
      return null;  // erased again (a cancelled send)
    }
  }

  // A path's folders and name from the root, as the page's file system
  // resolves it.
  function absoluteParts(path) {
    const parts = [];
    for (const part of ((path.startsWith('/') ? '' : fs.cwd() + '/') + path).split('/')) {
      if (part === '..') parts.pop(); else if (part && part !== '.') parts.push(part);
    }
    return parts;
  }

  function isDevicePath(path) {
    const parts = absoluteParts(path);
    return parts.length > 1 && (parts[0] === 'dev' || parts[0] === 'proc');
  }

  function makeFolders(parts) {
    let folder = '';
    for (const part of parts) {
      folder += '/' + part;
      try {
        fs.mkdir(folder);
      } catch (e) {
        // There already.
      }
    }
  }

  function offerDownload(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // A message of the page on the bottom row, as the reader shows its own:
  // its text in the reader's message colours over the status bar, until
  // the reader draws the row again.
  function showMessage(message) {
    const last = rowElements.length - 1;
    if (last < 0 || !shownBytes[last]) return;
    const text = '  ' + message + '.  ';
    const bytes = shownBytes[last].slice();
    const attr = exports()._quire_prompt_attr();
    for (let c = 0; c < text.length && c < kColumns; ++c) {
      bytes[2 * c] = text.charCodeAt(c);
      bytes[2 * c + 1] = attr;
    }
    drawRow(rowElements[last], bytes, shownBlink);
    shownBytes[last] = null;
    sayBottomRow();
  }

  // After each command a screen reader is told what the bottom row says:
  // the position in the book, or the question or message standing there.
  function sayBottomRow() {
    const last = rowElements[rowElements.length - 1];
    const text = last ? last.textContent.replace(/\s+/g, ' ').trim() : '';
    if (text !== said.textContent) said.textContent = text;
  }

  function keepRecord() {
    clearTimeout(keepTimer);
    keepTimer = 0;
    if (!running || exports()._quire_keep_record() !== 0 || refusalSaid) return;
    refusalSaid = true;
    showMessage(kStorageRefused);
  }

  function showClosingScreen() {
    running = false;
    screen.hidden = true;
    const lines = output.replace(/\n$/, '');
    closed.querySelector('.output').textContent = lines;
    closed.hidden = false;
    closed.querySelector('button').focus();
  }

  function run() {
    output = '';
    closed.hidden = true;
    screen.hidden = false;
    running = true;
    // Only the page's first run opens where its address says: a reload,
    // Back to the page or the book opened again resumes from the record,
    // which holds the place the address names and the rest of the state.
    const navigation = performance.getEntriesByType('navigation')[0];
    const addressOpens = firstRun && !(navigation && navigation.type !== 'navigate');
    firstRun = false;
    const opening = addressOpens ? placeOfAddress() : {line: 0, find: ''};
    let find = 0;
    if (opening.find) {
      const size = 4 * opening.find.length + 1;
      find = exports()._malloc(size);
      exports().stringToUTF8(opening.find, find, size);
    }
    seenJumps = -1;
    exports().ccall('quire_run', 'number', ['number', 'number'], [opening.line, find], {async: true}).then(() => {
      if (find) exports()._free(find);
      showClosingScreen();
    });
  }

  // The page's address names a place: #line=N, or #find=TEXT (the first
  // place of TEXT, as / finds it from line 1). It opens the book there,
  // and then follows the reader: a scroll replaces the address (at most
  // every kAddressIntervalMs), a jump (a chapter, a search, a line, a
  // bookmark) adds one, so that Back returns to the place before it.
  const kAddressIntervalMs = 400;
  let seenJumps = -1;         // the reader's jumps the history holds
  let firstRun = true;
  let addressLine = 0;        // the line the address names
  let pendingLine = 0;        // a line the address is to name soon
  let addressTimer = 0;

  function placeOfAddress() {
    const hash = location.hash.slice(1);
    const line = /^line=(\d+)$/.exec(hash);
    if (line) return {line: Math.min(Number(line[1]), 0x7fffffff), find: ''};
    if (hash.startsWith('find=')) {
      try {
        return {line: 0, find: decodeURIComponent(hash.slice(5))};
      } catch (e) {
        return {line: 0, find: hash.slice(5)};
      }
    }
    return {line: 0, find: ''};
  }

  function nameLine(line, addEntry) {
    clearTimeout(addressTimer);
    addressTimer = 0;
    pendingLine = 0;
    addressLine = line;
    const address = location.pathname + location.search + '#line=' + line;
    if (addEntry) history.pushState(null, '', address); else history.replaceState(null, '', address);
  }

  function followPlace() {
    const line = exports()._quire_top_line();
    const jumps = exports()._quire_jumps();
    if (line <= 0) return;
    if (seenJumps < 0 || jumps === seenJumps) {
      seenJumps = jumps;
      if (line === addressLine && !pendingLine) return;
      pendingLine = line;
      if (!addressTimer) addressTimer = setTimeout(() => nameLine(pendingLine, false), kAddressIntervalMs);
      return;
    }
    seenJumps = jumps;
    // The entry left behind names the place the jump left.
    if (pendingLine) nameLine(pendingLine, false);
    nameLine(line, true);
  }

  // Back, Forward or an address typed: the reader goes there. A find is
  // looked for as at the start, by opening the page again.
  function goToAddress() {
    if (!running) return;
    const place = placeOfAddress();
    if (place.find) {
      keepRecord();
      location.reload();
      return;
    }
    if (!place.line) return;
    clearTimeout(addressTimer);
    addressTimer = 0;
    pendingLine = 0;
    if (exports()._quire_move_to(place.line) !== 0) {
      addressLine = exports()._quire_top_line();
      sayBottomRow();
    }
  }
  addEventListener('popstate', goToAddress);
  addEventListener('hashchange', goToAddress);

  // The whole text, visually hidden, for the browser's find and reading
  // tools; made once the first screen is up, so that it never delays it.
  function giveWholeTextSoon() {
    if (textGiven) return;
    textGiven = true;
    setTimeout(() => {
      if (running) exports()._quire_book_text();
    }, 0);
  }

  // A copy of the screen gives the text of the rows selected, each without
  // the blanks that pad it to 80 columns.
  function onCopy(event) {
    const selection = window.getSelection();
    if (selection.rangeCount === 0 || selection.isCollapsed) return;
    const range = selection.getRangeAt(0);
    if (!screen.contains(range.commonAncestorContainer)) return;
    const lines = [];
    for (const row of rowElements) {
      if (!range.intersectsNode(row)) continue;
      const part = document.createRange();
      part.selectNodeContents(row);
      if (row.contains(range.startContainer)) part.setStart(range.startContainer, range.startOffset);
      if (row.contains(range.endContainer)) {
        part.setEnd(range.endContainer, range.endOffset);
        // A selection of whole rows ends at the start of the next.
        if (part.collapsed) continue;
      }
      lines.push(part.toString().replace(/ +$/, ''));
    }
    event.clipboardData.setData('text/plain', lines.join('\n'));
    event.preventDefault();
  }
  document.addEventListener('copy', onCopy);
  // The reader's printed pages stand in for the screen only while they
  // print: the browser's own print later shows the page being read.
  addEventListener('afterprint', () => printed.replaceChildren());

  function modifiers(event) {
    return (event.shiftKey ? kShift : 0) | (event.ctrlKey ? kCtrl : 0) |
        (event.altKey ? kAlt : 0) | (event.metaKey ? kMeta : 0);
  }

  // A key as a keydown names it, to the reader: 0 when it takes none.
  function sendKey(key, code, keyModifiers) {
    const size = exports()._quire_key_text_size();
    const text = exports()._quire_key_text();
    exports().stringToUTF8(key, text, size);
    exports().stringToUTF8(code, text + size, size);
    const taken = exports()._quire_key_down(keyModifiers);
    if (taken === 2 && breakWake) breakWake();
    if (taken !== 0) wakeUp();
    return taken;
  }

  function onKeyDown(event) {
    if (!running || event.isComposing) return;
    // Ctrl-C copies a selection; without one it is the break key.
    if (event.ctrlKey && event.key.toLowerCase() === 'c' && String(window.getSelection()).length > 0) return;
    if (sendKey(event.key, event.code, modifiers(event)) !== 0) event.preventDefault();
  }

  function type(character, scanCode) {
    exports()._quire_type(character, scanCode);
    wakeUp();
  }

  // Touch: a swipe up shows the next page, a swipe down the one before; a
  // sideways drag moves a grid wider than the window, and a sideways swipe
  // with nothing left to move moves the text (Tab, Shift-Tab). A tap on an
  // entry of a list chooses it; on the top bar it opens the chapter menu
  // (or the information window); on the bottom row's question it brings up
  // the keyboard; elsewhere it is Enter.
  let touchStart = null;
  function onTouchStart(event) {
    if (event.touches.length !== 1) return;
    const pan = document.body;
    touchStart = {x: event.touches[0].clientX, y: event.touches[0].clientY,
      left: pan.scrollLeft, top: pan.scrollTop, panned: false};
  }
  function onTouchMove(event) {
    if (!touchStart || event.touches.length !== 1) return;
    const pan = document.body;
    const dx = event.touches[0].clientX - touchStart.x, dy = event.touches[0].clientY - touchStart.y;
    if (Math.abs(dx) > Math.abs(dy)) pan.scrollLeft = touchStart.left - dx; else pan.scrollTop = touchStart.top - dy;
    if (pan.scrollLeft !== touchStart.left || pan.scrollTop !== touchStart.top) touchStart.panned = true;
  }
  function onTouchEnd(event) {
    if (!running || !touchStart || event.changedTouches.length !== 1) return;
    const end = event.changedTouches[0];
    const dy = end.clientY - touchStart.y;
    const dx = end.clientX - touchStart.x;
    const box = screen.getBoundingClientRect();
    const startRow = Math.floor((touchStart.y - box.top) / cell.height);
    const startColumn = Math.floor((touchStart.x - box.left) / cell.width);
    const panned = touchStart.panned;
    touchStart = null;
    event.preventDefault();
    if (panned) return;
    if (Math.abs(dy) >= kSwipeDistance && Math.abs(dy) > Math.abs(dx)) {
      type(0, dy < 0 ? kPgDn : kPgUp);
    } else if (Math.abs(dx) >= kSwipeDistance) {
      sendKey('Tab', 'Tab', dx < 0 ? 0 : kShift);
    } else if (Math.abs(dy) < kSwipeDistance) {
      tap(startRow + 1, startColumn + 1);
    }
  }
  function tap(row, column) {
    if (choices.length > 0) {
      const chosen = choices.findIndex(c => c.row === row && column >= c.first && column <= c.last);
      if (chosen < 0) return;
      sendKey('Home', 'Home', 0);
      for (let i = 0; i < chosen; ++i) sendKey('ArrowDown', 'ArrowDown', 0);
      sendKey('Enter', 'Enter', 0);
    } else if (asking && row === rowElements.length) {
      typed.focus({preventScroll: true});
    } else if (row === 1) {
      type(tapKey, 0);
    } else {
      type(kEnter, 0);
    }
  }

  // The highlighted entry of a list is the current one for a screen reader,
  // not its colour alone: its run of text, which starts the entry.
  function markHighlightedChoice() {
    screen.querySelector('[aria-current]')?.removeAttribute('aria-current');
    const area = choices[highlightedChoice];
    const row = area && rowElements[area.row - 1];
    if (!row) return;
    let column = 1;
    for (const span of row.children) {
      column += span.textContent.length;
      if (area.first < column) {
        span.setAttribute('aria-current', 'true');
        return;
      }
    }
  }

  // The touch toolbar's buttons press the reader's keys; a button takes no
  // focus, so a question's keyboard stays up.
  function pressButton(button) {
    if (running && button) sendKey(button.dataset.key, button.dataset.code || '', button.dataset.alt ? kAlt : 0);
  }
  function onToolbarClick(event) { pressButton(event.target.closest('button')); }
  // A tap presses the button it ends on itself: the click a browser makes of
  // a tap is not always made (a busy phone drops it), and taken here it is
  // not made at all, so a tap never presses twice.
  function onToolbarTouchEnd(event) {
    const button = event.target.closest('button');
    const touch = event.changedTouches[0];
    if (!button || !touch) return;
    event.preventDefault();
    if (document.elementFromPoint(touch.clientX, touch.clientY)?.closest('button') === button) pressButton(button);
  }

  // A question on the bottom row (the cursor stands there) focuses the
  // page's input, which brings up a touch screen's keyboard; what is typed
  // into it reaches the reader as keys. The focus follows the screen the
  // reader waits at, not one shown on the way (a question drawn before its
  // cursor, the gap between two questions): there the keyboard would drop
  // and come back, and what was typed meanwhile would be lost.
  function followQuestion() {
    if (!touchDevice) return;
    if (asking && document.activeElement !== typed) typed.focus({preventScroll: true});
    if (!asking && document.activeElement === typed) typed.blur();
  }
  function onTypedInput(event) {
    event.preventDefault();
    if (!running) return;
    if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText') {
      for (const character of event.data || '') sendKey(character, '', 0);
    } else if (event.inputType === 'deleteContentBackward') {
      sendKey('Backspace', 'Backspace', 0);
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      sendKey('Enter', 'Enter', 0);
    }
  }
  function onTypedComposed(event) {
    typed.value = '';
    if (running) for (const character of event.data || '') sendKey(character, '', 0);
  }

  addEventListener('keydown', onKeyDown);
  addEventListener('pagehide', keepRecord);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keepRecord();
  });
  addEventListener('resize', layout);
  screen.addEventListener('touchstart', onTouchStart, {passive: true});
  screen.addEventListener('touchmove', onTouchMove, {passive: true});
  screen.addEventListener('touchend', onTouchEnd);
  toolbar.addEventListener('mousedown', event => event.preventDefault());
  toolbar.addEventListener('click', onToolbarClick);
  toolbar.addEventListener('touchend', onToolbarTouchEnd);
  typed.addEventListener('beforeinput', onTypedInput);
  typed.addEventListener('compositionend', onTypedComposed);
  closed.querySelector('button').addEventListener('click', run);

  return {
    // Called once the reader's module is ready and the font has loaded.
    boot() {
      layout();
      run();
    },

    // The book's font has come: the cells take its shape.
    fontReady() {
      fontShape = null;
      layout();
    },

    start(fileSystem, codePoints) {
      fs = fileSystem;
      glyphs = codePoints.map(point => String.fromCodePoint(point));
      frames = codePoints.map(point => point >= 0x2500 && point <= 0x259F);
      written = new Set();
      if (!fs.open.quireWatched) {
        // The page's devices are none of the reader's: a name under /dev
        // or /proc is no file, and none can be made there.
        for (const name of ['lstat', 'stat']) {
          const look = fs[name];
          fs[name] = (path, ...rest) => {
            if (isDevicePath(path)) throw new fs.ErrnoError(kNoSuchFile);
            return look(path, ...rest);
          };
        }
        // Files opened for writing (O_WRONLY or O_RDWR) are noted for the
        // next wait, which offers those still there as downloads. A file
        // in folders the page lacks gets them: the download is named by
        // the file's own name alone.
        const open = fs.open;
        fs.open = (path, flags, mode) => {
          if (typeof flags === 'number' && (flags & 3) !== 0) {
            if (isDevicePath(path)) throw new fs.ErrnoError(kNotPermitted);
            if (flags & kCreate) makeFolders(absoluteParts(path).slice(0, -1));
          }
          const stream = open(path, flags, mode);
          if (typeof flags === 'number' && (flags & 3) !== 0) written.add(stream.path);
          return stream;
        };
        fs.open.quireWatched = true;
        // A file is written under a name of its own and renamed into place.
        const rename = fs.rename;
        fs.rename = (from, to) => {
          const fromPath = fs.lookupPath(from).path;
          rename(from, to);
          if (written.delete(fromPath)) written.add(fs.lookupPath(to).path);
        };
      }
    },

    showBook(titleBytes, key) {
      tapKey = key;
      const title = Array.from(titleBytes, byte => glyphs[byte]).join('').trim();
      if (title) {
        document.title = title;
        heading.textContent = title;
      }
    },

    showBookText(text) {
      document.querySelector('#book-text pre').textContent = text;
      performance.mark('quire-whole-text');
    },

        rows() { return fittingRows; },

    present(cells, rows, column, row, cursorShape, blink) {
      if (blink !== shownBlink) {
        shownBlink = blink;
        shownBytes = shownBytes.map(() => null);
      }
      for (let r = 0; r < rows; ++r) {
        const bytes = cells.subarray(r * kRowBytes, (r + 1) * kRowBytes);
        const element = rowElement(r);
        if (!sameBytes(shownBytes[r], bytes)) {
          drawRow(element, bytes, blink);
          shownBytes[r] = bytes.slice();
        }
      }
      while (rowElements.length > rows) {
        rowElements.pop().remove();
        shownBytes.pop();
      }
      if (firstScreen) {
        firstScreen = false;
        performance.mark('quire-first-screen');
        giveWholeTextSoon();
      }
      cursor.className = kCursorClasses[cursorShape];
      cursor.style.left = 'calc(' + (column - 1) + ' * var(--cell-width))';
      cursor.style.top = 'calc(' + (row - 1) + ' * var(--cell-height))';
      asking = cursorShape !== 0 && row === rows;
      markHighlightedChoice();
    },

    // The book's language, as a tag; "" says it is not known.
    showLanguage(tag) {
      for (const element of [screen, heading, said]) element.lang = tag;
    },

    // The entries of the list on the screen, as row, first and last column
    // of each, and the highlighted one.
    showChoices(areas, highlighted) {
      choices = [];
      for (let i = 0; i + 2 < areas.length; i += 3) choices.push({row: areas[i], first: areas[i + 1], last: areas[i + 2]});
      highlightedChoice = highlighted;
    },

    waitForInput() {
      const hooks = waitHooks;
      waitHooks = [];
      hooks.forEach(hook => hook());
      followQuestion();
      sayBottomRow();
      followPlace();
      if (!keepTimer) keepTimer = setTimeout(keepRecord, kKeepIntervalMs);
      return new Promise(resolve => { wake = resolve; });
    },

    // Resolves when the reader next waits for a key: the screen is drawn
    // (for the benchmarks).
    whenWaiting() {
      return new Promise(resolve => waitHooks.push(resolve));
    },

    sleep(milliseconds) {
      return new Promise(resolve => {
        const done = () => { breakWake = null; resolve(); };
        breakWake = done;
        setTimeout(done, milliseconds);
      });
    },

    yieldToBrowser() {
      return new Promise(resolve => setTimeout(resolve, 0));
    },

    bell() {
      try {
        audio = audio || new AudioContext();
        const tone = audio.createOscillator();
        tone.type = 'square';
        tone.frequency.value = 800;
        tone.connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.1);
      } catch (e) {
        // No sound here: the bell is only a courtesy.
      }
    },

    writeOutput(text) { output += text; },

    // Files written since the last wait, as downloads under their names.
    deliverFiles() {
      for (const path of written) {
        const bytes = readFile(path);
        if (bytes) offerDownload(bytes, path.split('/').pop(), 'text/plain');
      }
      written.clear();
    },

    // A print job: the raw printer stream as a download, the pages to the
    // browser's print dialog.
    printJob(bytes, pagesHtml) {
      offerDownload(bytes, 'printer.prn', 'application/octet-stream');
      printed.innerHTML = pagesHtml;
      window.print();
    },
  };
})();
