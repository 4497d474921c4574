// The page around the game: its arguments from the URL, the loading bar, the saved data folder,
// full screen, landscape and sound on the first tap, the back gesture, and tilt. What the game
// polls each frame lives in Module.skywayPage.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const page = { gravity: null, backs: 0, lines: [], exitCode: null, firstTap: false };
  const dataDir = "/skyway";

  // Every Web Audio context the game makes, so the first tap can let it play.
  const contexts = [];
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = function (...args) {
      const context = new Original(...args);
      contexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  }

  // URL parameters are the desktop's options: ?flow=garage&mode=2&level=3&autopilot ...
  const args = ["--assets", "/assets", "--data-dir", dataDir];
  for (const name of ["flow", "mode", "level", "scene", "quality", "seed", "fps", "render-scale", "frames"]) {
    if (params.has(name)) args.push("--" + name, params.get(name));
  }
  for (const name of ["autopilot", "verbose", "stats"]) {
    if (params.has(name)) args.push("--" + name);
  }
  const script = params.get("script");
  if (script) args.push("--script", "/play.skw");

  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  const loading = document.getElementById("loading");

  // One save of the data folder at a time; a request meanwhile runs once it is done.
  let syncing = false;
  let syncAgain = false;
  function syncData() {
    if (typeof FS === "undefined" || !page.mounted) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      if (error) console.warn("skyway: data folder not saved", error);
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        syncData();
      }
    });
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    skywayPage: page,
    print: (line) => { console.log(line); page.lines.push(line); },
    printErr: (line) => { console.warn(line); page.lines.push(line); },
    setStatus: (status) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
      if (m) {
        const done = Number(m[1]);
        const total = Number(m[2]);
        fill.style.width = (100 * done / total).toFixed(1) + "%";
        text.textContent = "Loading " + (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
      } else if (status) {
        text.textContent = status.replace(/\.\.\.$/, "…");
      }
    },
    preRun: [() => {
      // The consent answer, the log and the analytics file live in a folder the browser keeps.
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency("skyway-data");
      FS.syncfs(true, (error) => {
        if (error) console.warn("skyway: no saved data folder", error);
        page.mounted = true;
        removeRunDependency("skyway-data");
      });
      if (script) {
        addRunDependency("skyway-script");
        fetch(script).then((r) => {
          if (!r.ok) throw new Error(r.status + " " + r.statusText);
          return r.text();
        }).then((body) => {
          FS.writeFile("/play.skw", body);
        }).catch((error) => {
          console.warn("skyway: cannot fetch the script " + script + ": " + error);
        }).finally(() => removeRunDependency("skyway-script"));
      }
    }],
    onRuntimeInitialized: () => {
      loading.style.display = "none";
      setInterval(syncData, 2000);
    },
    onExit: (code) => {
      page.exitCode = code;
      syncData();
      const ended = document.getElementById("ended");
      ended.textContent = code === 0 ? "Thanks for playing. Reload to play again." : "The game stopped (" + code + "). Reload to play again.";
      ended.hidden = false;
    },
  };

  // The first tap may do what browsers keep for a person's gesture.
  function firstTap() {
    if (page.firstTap) return;
    page.firstTap = true;
    for (const context of contexts) context.resume && context.resume();
    const root = document.documentElement;
    const full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement && params.get("fullscreen") !== "0") {
      Promise.resolve(full.call(root, { navigationUI: "hide" })).then(() => {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(() => {});
    }
  }
  // Audio stays resumable later too (a context made after the first tap, a phone call).
  function resumeAudio() {
    for (const context of contexts) if (context.state === "suspended") context.resume();
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(type, () => { firstTap(); resumeAudio(); }, { capture: true, passive: true });
  }

  document.addEventListener("visibilitychange", () => { if (document.hidden) syncData(); });
  window.addEventListener("pagehide", syncData);

  // The back gesture: one step back in the game (its back key), never off the page.
  history.pushState({ skyway: true }, "");
  window.addEventListener("popstate", () => {
    page.backs += 1;
    history.pushState({ skyway: true }, "");
  });

  // Tilt: gravity in the device's axes as Android gives it, turned for the landscape side the
  // game expects (top edge on the left). iOS reports the opposite sign.
  const ios = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
  function onMotion(event) {
    const g = event.accelerationIncludingGravity;
    if (!g || g.x === null || g.y === null || g.z === null) return;
    let x = g.x, y = g.y;
    const z = g.z;
    const sign = ios ? -1 : 1;
    const angle = screen.orientation ? screen.orientation.angle : (window.orientation || 0);
    if (angle === 270 || angle === -90) { x = -x; y = -y; }
    page.gravity = [sign * x, sign * y, sign * z];
  }
  window.addEventListener("devicemotion", (event) => {
    onMotion(event);
    if (page.gravity) tilt.hidden = true;
  });
  // iOS (and some others) send no motion until the player allows it from a tap on something
  // they chose; the button shows only there, once no motion has come by itself.
  const tilt = document.getElementById("tilt");
  const asks = typeof DeviceMotionEvent !== "undefined" &&
    typeof DeviceMotionEvent.requestPermission === "function";
  if (asks && matchMedia("(pointer: coarse)").matches) {
    setTimeout(() => { if (!page.gravity) tilt.hidden = false; }, 1500);
    tilt.addEventListener("click", () => {
      tilt.hidden = true;
      DeviceMotionEvent.requestPermission().catch(() => {});
    });
  }
})();
