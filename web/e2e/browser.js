// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium and Firefox, headless, driven through WebDriver BiDi, the one protocol both
// speak: Firefox itself, Chromium through Debian's chromedriver. Only what the page's tests use:
// private browser contexts, tabs of a viewport's size, scripts, the keyboard, the mouse, touch,
// the requests a tab makes and the errors it reports, and screenshots. It needs nothing but Node
// and Debian's node-ws, so the test command fetches nothing.
"use strict";

const childProcess = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const WebSocket = require("ws");

// Long enough for a slow, busy machine to start a browser.
const kStartTimeout = 60000;

// WebDriver's codes for the keys the tests press by name.
const kKeys = { Enter: "\uE007", Escape: "\uE00C", Tab: "\uE004", Backspace: "\uE003" };

class Connection {
  constructor(socket) {
    this.socket = socket;
    this.next = 0;
    this.waiting = new Map();
    this.listeners = new Map();
    socket.on("message", (data) => this.receive(JSON.parse(data.toString())));
    socket.on("close", () => {
      for (const { reject } of this.waiting.values()) reject(new Error("the browser went away"));
      this.waiting.clear();
    });
  }

  static open(url) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url, { perMessageDeflate: false });
      socket.once("open", () => resolve(new Connection(socket)));
      socket.once("error", reject);
    });
  }

  send(method, params = {}) {
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  receive(message) {
    if (message.type === "event") {
      for (const listener of this.listeners.get(message.method) || []) listener(message.params);
      return;
    }
    const waiting = this.waiting.get(message.id);
    if (waiting === undefined) return;
    this.waiting.delete(message.id);
    if (message.type === "error") {
      waiting.reject(new Error(`${waiting.method}: ${message.error}: ${message.message}`));
    } else {
      waiting.resolve(message.result);
    }
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  close() {
    this.socket.close();
  }
}

// A port nobody listens on now, for chromedriver, which takes its port on its command line.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Resolves with the first match of the pattern in what the process writes, or rejects when it
// ends or the time is up.
function waitForOutput(child, pattern, what) {
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => done(new Error(`no ${what} after ${kStartTimeout} ms:\n${seen}`)),
      kStartTimeout);
    const look = (chunk) => {
      seen += chunk.toString();
      const match = pattern.exec(seen);
      if (match) done(null, match);
    };
    const ended = (code) => done(new Error(`${what}: the process ended (${code}):\n${seen}`));
    function done(error, match) {
      clearTimeout(timer);
      child.stdout.off("data", look);
      child.stderr.off("data", look);
      child.off("exit", ended);
      if (error) reject(error);
      else resolve(match);
    }
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.once("exit", ended);
  });
}

function request(port, method, route, body) {
  return new Promise((resolve, reject) => {
    const payload = body === undefined ? "" : JSON.stringify(body);
    const req = http.request({
      host: "127.0.0.1", port, method, path: route,
      headers: { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(payload) },
    }, (response) => {
      let text = "";
      response.on("data", (chunk) => (text += chunk));
      response.on("end", () => {
        try {
          resolve(JSON.parse(text));
        } catch (error) {
          reject(new Error(`${method} ${route}: ${text}`));
        }
      });
    });
    req.on("error", reject);
    req.end(payload);
  });
}

// Headless Firefox with a new profile that asks nothing of the network on its own.
async function startFirefox(profile) {
  fs.writeFileSync(path.join(profile, "user.js"), [
    ["app.update.enabled", false],
    ["browser.shell.checkDefaultBrowser", false],
    ["datareporting.policy.dataSubmissionEnabled", false],
    ["network.captive-portal-service.enabled", false],
    ["network.connectivity-service.enabled", false],
    ["toolkit.telemetry.reportingpolicy.firstRun", false],
  ].map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(""));
  const child = childProcess.spawn("/usr/bin/firefox-esr",
    ["--headless", "--no-remote", "--profile", profile, "--remote-debugging-port=0", "about:blank"],
    { stdio: ["ignore", "pipe", "pipe"] });
  const [, url] = await waitForOutput(child, /WebDriver BiDi listening on (ws:\/\/\S+)/, "BiDi address");
  const connection = await Connection.open(`${url}/session`);
  await connection.send("session.new", { capabilities: {} });
  return { child, connection, end: async () => {
    await connection.send("browser.close").catch(() => {});
  } };
}

// Headless Chromium through chromedriver, whose session gives the BiDi address.
async function startChromium(profile) {
  const port = await freePort();
  const child = childProcess.spawn("/usr/bin/chromedriver", [`--port=${port}`],
    { stdio: ["ignore", "pipe", "pipe"] });
  await waitForOutput(child, /started successfully/, "chromedriver");
  const created = await request(port, "POST", "/session", {
    capabilities: {
      alwaysMatch: {
        webSocketUrl: true,
        "goog:chromeOptions": {
          binary: "/usr/bin/chromium",
          args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-first-run", `--user-data-dir=${profile}`],
        },
      },
    },
  });
  if (created.value === undefined || created.value.capabilities === undefined) {
    throw new Error(`chromedriver made no session: ${JSON.stringify(created)}`);
  }
  const connection = await Connection.open(created.value.capabilities.webSocketUrl);
  return { child, connection, end: async () => {
    await request(port, "DELETE", `/session/${created.value.sessionId}`).catch(() => {});
  } };
}

async function launch(name) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `fraction-drill-${name}-`));
  const started = await (name === "firefox" ? startFirefox : startChromium)(profile);
  await started.connection.send("session.subscribe",
    { events: ["network.beforeRequestSent", "log.entryAdded"] });
  return new Browser(started, profile);
}

class Browser {
  constructor(started, profile) {
    this.started = started;
    this.connection = started.connection;
    this.profile = profile;
  }

  async createBrowserContext() {
    const { userContext } = await this.connection.send("browser.createUserContext");
    return new Context(this.connection, userContext);
  }

  async close() {
    await this.started.end();
    this.connection.close();
    const { child } = this.started;
    if (child.exitCode === null) {
      await new Promise((resolve) => {
        child.once("exit", resolve);
        child.kill();
      });
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Context {
  constructor(connection, userContext) {
    this.connection = connection;
    this.userContext = userContext;
  }

  async newPage() {
    const { context } = await this.connection.send("browsingContext.create",
      { type: "tab", userContext: this.userContext });
    return new Page(this.connection, context);
  }

  close() {
    return this.connection.send("browser.removeUserContext", { userContext: this.userContext });
  }
}

// A script's arguments and result travel as JSON text, which both browsers pass as plain strings.
// The function is given as a function or as its source.
function wrapped(fn) {
  return `async function (json) {
    const result = await (${fn.toString()})(...JSON.parse(json));
    return JSON.stringify(result === undefined ? null : result);
  }`;
}

class Page {
  constructor(connection, context) {
    this.connection = connection;
    this.context = context;
    this.timeout = 30000;
    this.keyboard = {
      press: (key) => this.keys([key in kKeys ? kKeys[key] : key]),
      type: (text) => this.keys([...text]),
    };
    this.mouse = { click: (x, y) => this.tap("mouse", x, y) };
    this.touchscreen = { tap: (x, y) => this.tap("touch", x, y) };
  }

  setDefaultTimeout(ms) {
    this.timeout = ms;
  }

  // "request" gives the address of each request the tab makes; "pageerror" and "console" the
  // text of an uncaught error or of a console.error.
  on(event, listener) {
    if (event === "request") {
      this.connection.on("network.beforeRequestSent", (params) => {
        if (params.context === this.context) listener({ url: () => params.request.url });
      });
      return;
    }
    const kind = event === "pageerror" ? "javascript" : "console";
    this.connection.on("log.entryAdded", (params) => {
      if (params.source.context !== this.context || params.type !== kind) return;
      if (kind === "javascript") listener(new Error(params.text));
      else listener({ type: () => (params.level === "error" ? "error" : params.level),
        text: () => params.text });
    });
  }

  setViewport({ width, height, deviceScaleFactor = 1 }) {
    return this.connection.send("browsingContext.setViewport",
      { context: this.context, viewport: { width, height }, devicePixelRatio: deviceScaleFactor });
  }

  goto(url) {
    return this.connection.send("browsingContext.navigate",
      { context: this.context, url, wait: "interactive" });
  }

  reload() {
    return this.connection.send("browsingContext.reload", { context: this.context, wait: "interactive" });
  }

  async evaluate(fn, ...args) {
    const answer = await this.connection.send("script.callFunction", {
      functionDeclaration: wrapped(fn),
      arguments: [{ type: "string", value: JSON.stringify(args) }],
      target: { context: this.context },
      awaitPromise: true,
      resultOwnership: "none",
    });
    if (answer.type === "exception") {
      throw new Error(`in the page: ${answer.exceptionDetails.text}`);
    }
    return JSON.parse(answer.result.value);
  }

  // The function runs on the element the selector finds first. Its text is put together here,
  // since the page's Content-Security-Policy allows no eval in it.
  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (element === null) throw new Error("no " + selector);
      return (${fn.toString()})(element, ...args);
    }`, selector, ...args);
  }

  async $(selector) {
    return {
      boundingBox: () => this.$eval(selector, (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      }),
    };
  }

  title() {
    return this.evaluate(() => document.title);
  }

  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }

  // Polls the condition in the page until it gives a true value.
  async waitForFunction(fn, options, ...args) {
    const deadline = Date.now() + this.timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > deadline) throw new Error(`waited ${this.timeout} ms for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  waitForSelector(selector) {
    return this.waitForFunction((wanted) => document.querySelector(wanted) !== null, {}, selector);
  }

  async screenshot({ path: file }) {
    const { data } = await this.connection.send("browsingContext.captureScreenshot",
      { context: this.context });
    fs.writeFileSync(file, Buffer.from(data, "base64"));
  }

  keys(values) {
    const actions = values.flatMap((value) => [{ type: "keyDown", value }, { type: "keyUp", value }]);
    return this.connection.send("input.performActions",
      { context: this.context, actions: [{ type: "key", id: "keyboard", actions }] });
  }

  tap(pointerType, x, y) {
    return this.connection.send("input.performActions", {
      context: this.context,
      actions: [{
        type: "pointer", id: pointerType, parameters: { pointerType },
        actions: [
          { type: "pointerMove", x: Math.round(x), y: Math.round(y) },
          { type: "pointerDown", button: 0 },
          { type: "pointerUp", button: 0 },
        ],
      }],
    });
  }
}

module.exports = { launch };
