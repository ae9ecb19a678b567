// Makes the pictures the content tables name, from the pinned Twemoji SVG set.
//
//   node make-pictures.mjs RECIPES SVG_DIR OUT_DIR
//
// RECIPES is content/pictures.json: for every picture file (relative to OUT_DIR) how it is made.
// A recipe is one of
//   {"svg": "1f40b", "size": 512}                           a Twemoji picture, size x size pixels
//   {"svg": "1f3c6", "size": 512, "grey": true}              the same in greys (a trophy not yet won)
//   {"svg": "1f41e", "size": 1024, "diff": {...}}            find-the-difference pair, side by side:
//        left the picture as drawn, right with one shape removed ({"remove": i}) or recoloured
//        ({"recolour": i, "fill": "#hex"}); i counts the drawing elements (path, circle, ellipse,
//        rect, polygon) in document order, from 0
//   {"swatch": [r, g, b, a], "size": 256}                    a colour disc (store colours)
// Work is cached: OUT_DIR/.manifest.json remembers a key per picture (the recipe and the source
// SVG), so a second run with nothing changed does nothing and prints nothing.
import { createHash } from "node:crypto";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [recipesPath, svgDir, outDir] = process.argv.slice(2);
if (!recipesPath || !svgDir || !outDir) {
  console.error("usage: make-pictures.mjs RECIPES SVG_DIR OUT_DIR");
  process.exit(2);
}

const recipes = JSON.parse(fs.readFileSync(recipesPath, "utf8")).pictures;
const manifestPath = path.join(outDir, ".manifest.json");
let manifest = {};
try {
  manifest = JSON.parse(fs.readFileSync(manifestPath, "utf8"));
} catch {
  manifest = {};
}

const DRAWN = /<(path|circle|ellipse|rect|polygon)\b[^>]*?\/?>/g;

function sourceSvg(code) {
  const file = path.join(svgDir, `${code}.svg`);
  if (!fs.existsSync(file)) throw new Error(`${recipesPath}: no Twemoji picture "${code}"`);
  return fs.readFileSync(file, "utf8");
}

// The drawing inside a Twemoji SVG (all of them use the 36 x 36 view box).
function inner(svg) {
  const m = svg.match(/^<svg[^>]*>([\s\S]*)<\/svg>\s*$/);
  if (!m) throw new Error("not a plain SVG document");
  return m[1];
}

function greyed(svg) {
  // Same lightness, no hue, a little lifted so an unwon trophy reads as a silhouette.
  return svg.replace(/#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b/g, (_, hex) => {
    const h = hex.length === 3 ? hex.replace(/./g, "$&$&") : hex;
    const [r, g, b] = [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
    const y = Math.round(0.299 * r + 0.587 * g + 0.114 * b);
    const v = Math.min(255, Math.round(110 + y * 0.45)).toString(16).padStart(2, "0");
    return `#${v}${v}${v}`;
  });
}

function changed(drawing, diff) {
  let index = -1;
  let hit = false;
  const out = drawing.replace(DRAWN, (element) => {
    index += 1;
    if (diff.remove === index) {
      hit = true;
      return "";
    }
    if (diff.recolour === index) {
      hit = true;
      const noFill = element.replace(/\sfill="[^"]*"/, "");
      return noFill.replace(/^<(\w+)/, `<$1 fill="${diff.fill}"`);
    }
    return element;
  });
  if (!hit) throw new Error(`difference names element ${diff.remove ?? diff.recolour}, which is not there`);
  return out;
}

function svgFor(recipe) {
  if (recipe.swatch) {
    const [r, g, b, a] = recipe.swatch;
    const fill = `rgba(${r},${g},${b},${(a / 255).toFixed(3)})`;
    return (
      '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">' +
      `<circle cx="18" cy="18" r="16" fill="${fill}" stroke="#ffffff" stroke-width="2"/>` +
      '<ellipse cx="13" cy="11" rx="5" ry="3" fill="#ffffff" fill-opacity="0.35"/></svg>'
    );
  }
  const svg = sourceSvg(recipe.svg);
  if (recipe.grey) return greyed(svg);
  if (recipe.diff) {
    // Two copies with a 4-unit gap: the view box is 76 x 36.
    const drawing = inner(svg);
    return (
      '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 76 36">' +
      `<g>${drawing}</g><g transform="translate(40 0)">${changed(drawing, recipe.diff)}</g></svg>`
    );
  }
  return svg;
}

function pixelSize(recipe) {
  const size = recipe.size ?? 512;
  return recipe.diff ? [size, Math.round((size * 36) / 76)] : [size, size];
}

const workDir = path.join(outDir, "..", "svg-work");
const jobs = [];
const nextManifest = {};
for (const [name, recipe] of Object.entries(recipes)) {
  if (path.isAbsolute(name) || name.split("/").includes("..")) {
    throw new Error(`${recipesPath}: picture name "${name}" must stay inside the picture folder`);
  }
  const svg = svgFor(recipe);
  const key = createHash("sha1").update(JSON.stringify(recipe)).update(svg).digest("hex");
  nextManifest[name] = key;
  const out = path.join(outDir, name);
  if (manifest[name] === key && fs.existsSync(out)) continue;
  const svgFile = path.join(workDir, name.replace(/\.png$/, ".svg"));
  fs.mkdirSync(path.dirname(svgFile), { recursive: true });
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(svgFile, svg);
  const [w, h] = pixelSize(recipe);
  jobs.push([svgFile, out, String(w), String(h)]);
}

// Pictures made by an earlier run that no table names any more.
for (const name of Object.keys(manifest)) {
  if (!(name in nextManifest)) fs.rmSync(path.join(outDir, name), { force: true });
}

if (jobs.length > 0) {
  // rsvg-convert renders, pngquant shrinks; pngquant declines (exit 98/99) when it cannot keep
  // the quality, and then the plain rendering is kept.
  const script =
    'rsvg-convert -w "$3" -h "$4" -o "$2.tmp" "$1" || exit 1; ' +
    'if pngquant --quality=70-95 --force --output "$2" -- "$2.tmp" 2>/dev/null; then rm -f "$2.tmp"; ' +
    'else mv -f "$2.tmp" "$2"; fi';
  const input = jobs.map((j) => j.join("\0")).join("\0") + "\0";
  const run = spawnSync(
    "xargs",
    ["-0", "-n", "4", "-P", String(os.cpus().length || 4), "sh", "-c", script, "picture"],
    { input, stdio: ["pipe", "inherit", "inherit"] },
  );
  if (run.status !== 0) {
    console.error("content: rasterising the pictures failed");
    process.exit(1);
  }
  console.log(`content: made ${jobs.length} pictures in ${outDir}`);
}
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(manifestPath, JSON.stringify(nextManifest, null, 0));
