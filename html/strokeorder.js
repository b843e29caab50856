// Stroke-order animation in an entry page. The page holds a drawing area
// <span id="hw" data-code="6C38"> and a step button <button id="hwstep">; this script loads the
// drawing library and the character's stroke paths from the program's html folder once the page
// has been shown, so that the entry never waits for them. Nothing comes from the network: the
// library is handed the paths directly instead of looking them up online.
(function () {
    'use strict';
    var area = document.getElementById('hw');
    if (!area || !document.currentScript) {
        return;
    }
    var base = document.currentScript.src.replace(/[^\/]*$/, '');

    function load(file, then) {
        var script = document.createElement('script');
        script.src = base + file;
        script.onload = then;
        document.body.appendChild(script);
    }

    function start() {
        var entry = window.qingwuStrokes;
        if (typeof HanziWriter === 'undefined' || !entry) {
            return;
        }
        var count = entry.data.strokes.length;
        var writer = HanziWriter.create(area, entry.character, {
            width: 100,
            height: 100,
            padding: 4,
            showCharacter: false,
            showOutline: true,
            strokeAnimationSpeed: 1.2,
            delayBetweenStrokes: 150,
            charDataLoader: function (character, onLoad) {
                onLoad(entry.data);
            }
        });
        // How many strokes stand; the step button writes the next one, and starts over after
        // the last.
        var next = 0;
        function drawn(n) {
            area.setAttribute('data-drawn', String(n));
        }
        function writeAll() {
            next = count;
            drawn(0);
            writer.animateCharacter({
                onComplete: function () {
                    drawn(count);
                }
            });
        }
        function writeNext() {
            if (next >= count) {
                writer.hideCharacter();
                next = 0;
                drawn(0);
            }
            var stroke = next;
            next += 1;
            writer.animateStroke(stroke, {
                onComplete: function () {
                    drawn(stroke + 1);
                }
            });
        }
        area.addEventListener('click', writeAll);
        var step = document.getElementById('hwstep');
        if (step) {
            step.addEventListener('click', writeNext);
        }
        writeAll();
    }

    function begin() {
        load('hanzi-writer.min.js', function () {
            load('strokes/' + area.getAttribute('data-code') + '.js', start);
        });
    }

    if (document.readyState === 'complete') {
        window.setTimeout(begin, 0);
    } else {
        window.addEventListener('load', function () {
            window.setTimeout(begin, 0);
        });
    }
})();
