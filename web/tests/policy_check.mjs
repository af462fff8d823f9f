// The page's Content-Security-Policy against the page it is in: the policy
// allows inline scripts and style elements by their hashes alone, and its
// hashes are exactly those of the page's own elements, so that nothing
// else inline runs or applies. Read from the page's text, as the browser's
// parser reads it: an element ends at its first end tag.
import { createHash } from "node:crypto";

const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// The policy's directives of `html`, each name -> its list of sources, and
// where in `html` its meta element lies; null when there is none.
function policyOf(html) {
  const metas = [...html.matchAll(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/gi)];
  if (metas.length !== 1) {
    return null;
  }
  const directives = new Map();
  for (const directive of metas[0][1].split(";")) {
    const [name, ...sources] = directive.trim().split(/\s+/);
    if (name) {
      directives.set(name, sources);
    }
  }
  return { directives, at: metas[0].index };
}

// The inline <script> and <style> elements of `html` in document order:
// {tag, attributes, text, at}.
function elementsOf(html) {
  return [...html.matchAll(/<(script|style)(\s[^>]*)?>([\s\S]*?)<\/\1/gi)].map(([, tag, attributes, text], index, all) => ({
    tag: tag.toLowerCase(),
    attributes: attributes ?? "",
    text,
    at: all[index].index,
  }));
}

// Whether the browser runs a <script> of these attributes: no type, or a
// JavaScript one (the lesson's data is a text/plain script, which it does
// not run and the policy need not allow).
const runs = (attributes) => {
  const type = /\btype="([^"]*)"/i.exec(attributes)?.[1].toLowerCase();
  return type === undefined || type === "" || type === "module" || type === "text/javascript";
};

// What is wrong with the policy of page `html`, each fault a line; none
// when the policy allows exactly the page's own inline scripts and style
// elements, by hash.
export function policyFaults(html) {
  const policy = policyOf(html);
  if (policy === null) {
    return ["not one Content-Security-Policy meta element"];
  }
  const faults = [];
  const elements = elementsOf(html);
  if (elements.some((element) => element.at < policy.at)) {
    faults.push("an inline element comes before the policy, which does not cover it");
  }
  for (const [tag, directive] of [
    ["script", "script-src"],
    ["style", "style-src"],
  ]) {
    const sources = policy.directives.get(directive) ?? [];
    for (const loose of ["'unsafe-inline'", "'unsafe-eval'", "'unsafe-hashes'", "'strict-dynamic'", "*", "data:", "blob:"]) {
      if (sources.includes(loose)) {
        faults.push(`${directive} allows ${loose}`);
      }
    }
    const allowed = new Set(sources.filter((source) => source.startsWith("'sha")));
    const own = elements.filter((element) => element.tag === tag && (tag === "style" || runs(element.attributes)));
    const hashes = new Set();
    for (const [index, element] of own.entries()) {
      if (/[\r\0]/.test(element.text)) {
        faults.push(`<${tag}> ${index + 1} holds a CR or NUL, which the browser's parser changes before hashing`);
      }
      if (/\bsrc=/i.test(element.attributes)) {
        faults.push(`<${tag}> ${index + 1} loads a file`);
      }
      const hash = sha256(element.text);
      hashes.add(hash);
      if (!allowed.has(hash)) {
        faults.push(`<${tag}> ${index + 1} (${element.text.length} characters) is not allowed by ${directive}`);
      }
    }
    for (const hash of allowed) {
      if (!hashes.has(hash)) {
        faults.push(`${directive} allows ${hash}, which is no <${tag}> of the page`);
      }
    }
  }
  if (policy.directives.get("default-src")?.join(" ") !== "'none'") {
    faults.push("default-src is not 'none'");
  }
  return faults;
}
