// Imports flow one way: pages → app → features → shared (components, lib, platform),
// and a feature never reaches into another feature: what two features share lives in
// src/lib, and what composes several features lives in src/app.
import path from 'node:path';

const srcRoot = path.join(import.meta.dirname, '..', 'src');
const rank = { pages: 3, app: 2, features: 1, components: 0, lib: 0, platform: 0 };

/** Where a file sits: its layer and, inside src/features, its feature's name. */
function placeOf(file) {
  const relative = path.relative(srcRoot, file);
  if (relative.startsWith('..')) return null;
  const [top, feature] = relative.split(path.sep);
  if (!(top in rank)) return null;
  return { layer: top, feature: top === 'features' ? feature : null };
}

function describe(place) {
  return place.feature ? `feature "${place.feature}"` : place.layer;
}

/** @type {import('eslint').Rule.RuleModule} */
const importBoundaries = {
  meta: {
    type: 'problem',
    docs: { description: 'Keep imports flowing pages → app → features → shared.' },
    schema: [],
  },
  create(context) {
    const from = placeOf(context.filename);
    if (!from) return {};

    function check(node, specifier) {
      if (typeof specifier !== 'string' || !specifier.startsWith('.')) return;
      const target = placeOf(path.resolve(path.dirname(context.filename), specifier));
      if (!target) return;
      if (rank[target.layer] > rank[from.layer]) {
        context.report({
          node,
          message: `${describe(from)} may not import from ${target.layer}: imports go pages → app → features → shared.`,
        });
      } else if (from.feature && target.feature && from.feature !== target.feature) {
        context.report({
          node,
          message: `${describe(from)} may not import ${describe(target)}: move what they share to src/lib, or compose them in src/app.`,
        });
      }
    }

    const fromSource = (node) => node.source && check(node.source, node.source.value);
    return {
      ImportDeclaration: fromSource,
      ExportNamedDeclaration: fromSource,
      ExportAllDeclaration: fromSource,
      ImportExpression: (node) => check(node.source, node.source.value),
      TSImportType: (node) => {
        const literal = node.argument?.literal ?? node.argument;
        check(node, literal?.value);
      },
    };
  },
};

export default { rules: { 'import-boundaries': importBoundaries } };
