// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the window: makes the elements that the program describes, prints, asks in
// modal dialogs, fits the window to the viewport, and hands every press of a button to the
// program, which alone decides whether it acts.
"use strict";

(() => {
  const byId = (id) => document.getElementById(id);
  const windowElement = byId("Form1");
  const frame = byId("window-frame");
  const printArea = byId("print-area");
  const announcements = byId("announcements");
  // The program's module: the page hands it over, and its exports are set on it once loaded.
  const program = {};
  // Its exports may be called once it has shown the window: before that they exist but reach
  // nothing, and a resize of the viewport can come first.
  let shown = false;
  let windowSize = { width: 0, height: 0 };
  let faces = [];
  let longestReply = 0;
  let cursorLine = null;

  const rgb = (colour) => `rgb(${colour[0]}, ${colour[1]}, ${colour[2]})`;
  const fontOf = (font) =>
    `${font.bold ? "bold" : "normal"} ${font.pixels}px ${faces.map((f) => `"${f}"`).join(", ")}, sans-serif`;

  function fit() {
    if (!shown) return;
    const scale = program._web_scale_to_fit(
      document.documentElement.clientWidth,
      document.documentElement.clientHeight,
    );
    windowElement.style.transform = `scale(${scale})`;
    frame.style.width = `${windowSize.width * scale}px`;
    frame.style.height = `${windowSize.height * scale}px`;
  }

  function newLine() {
    cursorLine = document.createElement("div");
    printArea.append(cursorLine);
  }

  // A modal dialog that answers once: its promise is settled by `answer`. A dialog that the
  // browser closes without an answer is opened again, or answered with `onClosed`'s value.
  function modal(dialog, onClosed) {
    let settle = null;
    // Closes of our own, whose events come after the next question may have opened the dialog.
    let ownCloses = 0;
    dialog.addEventListener("close", () => {
      if (ownCloses > 0) {
        --ownCloses;
        return;
      }
      if (settle === null) return;
      const closed = onClosed();
      if (closed === undefined) dialog.showModal();
      else answer(closed);
    });
    const answer = (value) => {
      const resolve = settle;
      settle = null;
      if (dialog.open) {
        ++ownCloses;
        dialog.close();
      }
      if (resolve !== null) resolve(value);
    };
    const open = () =>
      new Promise((resolve) => {
        settle = resolve;
        dialog.showModal();
      });
    return { open, answer, waiting: () => settle !== null };
  }

  const promptDialog = byId("prompt");
  const promptField = byId("prompt-field");
  const promptModal = modal(promptDialog, () => "");
  byId("prompt-ok").addEventListener("click", () => promptModal.answer(promptField.value));
  byId("prompt-cancel").addEventListener("click", () => promptModal.answer(""));
  promptDialog.addEventListener("cancel", (event) => {
    event.preventDefault();
    promptModal.answer("");
  });
  // OK is the default button: Enter anywhere in the prompt but on Cancel presses it.
  promptDialog.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing) return;
    if (event.target === byId("prompt-cancel")) return;
    event.preventDefault();
    promptModal.answer(promptField.value);
  });

  const questionDialog = byId("question");
  // It has no answer but Yes and No: Escape does nothing.
  const questionModal = modal(questionDialog, () => undefined);
  byId("question-yes").addEventListener("click", () => questionModal.answer(true));
  byId("question-no").addEventListener("click", () => questionModal.answer(false));
  questionDialog.addEventListener("cancel", (event) => event.preventDefault());

  const page = {
    setWindow(title, width, height, surface, ink, font, linePitch) {
      document.title = title;
      windowElement.setAttribute("aria-label", title);
      windowSize = { width, height };
      windowElement.style.width = `${width}px`;
      windowElement.style.height = `${height}px`;
      windowElement.style.background = rgb(surface);
      windowElement.style.color = rgb(ink);
      page.windowFont = font;
      // Printed lines stand the window font's size apart, closer than the font's own spacing,
      // so that a whole drill's lines fit the window.
      printArea.style.lineHeight = `${linePitch}px`;
    },
    addFace(face) {
      faces.push(face);
      windowElement.style.font = fontOf(page.windowFont);
      promptDialog.style.fontFamily = questionDialog.style.fontFamily = windowElement.style.fontFamily;
    },
    setLongestReply(characters) {
      longestReply = characters;
      promptField.maxLength = characters;
    },
    addControl(control) {
      const kinds = { button: "button", box: "input", caption: "div" };
      const element = document.createElement(kinds[control.kind]);
      element.id = control.name;
      const place = control.place;
      Object.assign(element.style, {
        left: `${place.left}px`,
        top: `${place.top}px`,
        width: `${place.width}px`,
        height: `${place.height}px`,
        font: control.font === null ? "inherit" : fontOf(control.font),
      });
      if (control.kind === "button") {
        element.type = "button";
        element.textContent = control.caption;
        element.addEventListener("click", () => program._web_press(control.index));
      } else if (control.kind === "box") {
        element.type = "text";
        element.maxLength = longestReply;
        element.autocomplete = "off";
        element.spellcheck = false;
        element.setAttribute("inputmode", "decimal");
        element.setAttribute("aria-label", control.accessibleName);
      } else {
        element.className = control.font === null ? "caption window-font" : "caption";
        element.textContent = control.caption;
      }
      windowElement.append(element);
    },
    setDialogButtons(ok, cancel, yes, no) {
      byId("prompt-ok").textContent = ok;
      byId("prompt-cancel").textContent = cancel;
      byId("question-yes").textContent = yes;
      byId("question-no").textContent = no;
    },
    show() {
      shown = true;
      fit();
      windowElement.classList.add("shown");
      byId("Command1").focus();
    },
    setBoxText(name, text) {
      byId(name).value = text;
    },
    boxText(name) {
      return byId(name).value;
    },
    print(text) {
      if (cursorLine === null) newLine();
      cursorLine.textContent += text;
    },
    endLine() {
      if (cursorLine === null) newLine();
      newLine();
    },
    clearPrinted() {
      printArea.replaceChildren();
      cursorLine = null;
    },
    // A new node for every message, so that a message said twice is said again.
    announce(message) {
      const node = document.createElement("div");
      node.textContent = message;
      announcements.replaceChildren(node);
    },
    askText(prompt, title, description) {
      byId("prompt-title").textContent = title;
      byId("prompt-text").textContent = prompt;
      byId("prompt-description").textContent = description;
      promptField.value = "";
      const reply = promptModal.open();
      promptField.focus();
      return reply;
    },
    askYesNo(question, title) {
      byId("question-title").textContent = title;
      byId("question-text").textContent = question;
      const answer = questionModal.open();
      byId("question-yes").focus();
      return answer;
    },
  };

  window.addEventListener("resize", fit);
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {
      // Without a worker the page works as long as its server answers.
    });
  }
  program.page = page;
  FractionDrill(program);
})();
