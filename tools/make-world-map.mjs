// Renders the program's world map from Natural Earth data (public domain, as
// the npm package world-atlas holds it at 1:50m): an equirectangular picture
// of 5120 x 2560 pixels, north up, longitude -180 at the left edge.
//   node tools/make-world-map.mjs OUT.png
// tools/make-world-map.sh runs it and writes data/world.map as JPEG.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { geoEquirectangular, geoGraticule, geoPath } from 'd3-geo';
import { feature, mesh } from 'topojson-client';
import { Resvg } from '@resvg/resvg-js';

const WIDTH = 5120;
const HEIGHT = 2560;

// A calm night palette: the discs (red, gold, periwinkle, white, magenta) are
// the brightest and most saturated things on screen, the map stays behind them.
const STYLE = {
  oceanTop: '#0c1a2b',
  oceanBottom: '#0a1624',
  graticule: '#142a40',
  shelf: '#133049',
  land: '#303f3a',
  coast: '#718d90',
  border: '#5a6d6c',
};

const require = createRequire(import.meta.url);
const topology = JSON.parse(readFileSync(require.resolve('world-atlas/countries-50m.json'), 'utf8'));

const projection = geoEquirectangular()
  .scale(WIDTH / (2 * Math.PI))
  .translate([WIDTH / 2, HEIGHT / 2])
  .precision(0.1);
const path = geoPath(projection);

const land = path(feature(topology, topology.objects.land));
const coast = path(mesh(topology, topology.objects.land));
const borders = path(mesh(topology, topology.objects.countries, (a, b) => a !== b));
const graticule = path(geoGraticule().step([30, 30]).extentMajor([[-180, -90], [180, 90]])());

// The coast is drawn by the land's fill against a soft shelf glow, which
// survives the World map being drawn at a third of its size by dropping
// pixels; the lines only sharpen it on the regional maps.
const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" viewBox="0 0 ${WIDTH} ${HEIGHT}">
  <defs>
    <linearGradient id="ocean" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="${STYLE.oceanTop}"/>
      <stop offset="0.5" stop-color="${STYLE.oceanBottom}"/>
      <stop offset="1" stop-color="${STYLE.oceanTop}"/>
    </linearGradient>
    <filter id="soft" x="-1%" y="-1%" width="102%" height="102%">
      <feGaussianBlur stdDeviation="7"/>
    </filter>
  </defs>
  <rect width="${WIDTH}" height="${HEIGHT}" fill="url(#ocean)"/>
  <path d="${graticule}" fill="none" stroke="${STYLE.graticule}" stroke-width="2"/>
  <path d="${coast}" fill="none" stroke="${STYLE.shelf}" stroke-width="22" stroke-linejoin="round" filter="url(#soft)"/>
  <path d="${land}" fill="${STYLE.land}"/>
  <path d="${borders}" fill="none" stroke="${STYLE.border}" stroke-width="1.5" stroke-linejoin="round" stroke-linecap="round"/>
  <path d="${coast}" fill="none" stroke="${STYLE.coast}" stroke-width="1.7" stroke-linejoin="round" stroke-linecap="round"/>
</svg>`;

const out = process.argv[2];
if (!out) {
  console.error('usage: node tools/make-world-map.mjs OUT.png');
  process.exit(2);
}
const png = new Resvg(svg, { fitTo: { mode: 'original' }, shapeRendering: 2 }).render().asPng();
writeFileSync(out, png);
