// The zhuyin over the 國語小字典 text of an entry page. The section's button hides or shows it at
// once; the button is a "javascript:" link, so the program also hears of the choice, keeps it for
// the pages that follow and after a restart, and marks their section with the class "zyoff".
// A page brought back from the history was written before the last choice: the choice is also
// kept in this run's local storage, which such a page follows. Only such a page reads it: every
// document that opens local storage leaves some 7 KB in the page process that the engine never
// gives back, and a fresh page already carries the choice in its class.
(function () {
    'use strict';

    var KEY = 'qingwu-zhuyin';

    function remembered() {
        try {
            return window.localStorage.getItem(KEY);
        } catch (e) {
            return null; // storage refused: the class the program wrote stands
        }
    }

    function remember(action) {
        try {
            window.localStorage.setItem(KEY, action);
        } catch (e) {
            // The program keeps the choice anyway.
        }
    }

    function apply(action) {
        var boxes = document.querySelectorAll('.guoyu');
        for (var i = 0; i < boxes.length; ++i) {
            boxes[i].classList.toggle('zyoff', action === 'hide');
        }
    }

    // The button's words and action follow the section's class.
    function sync() {
        var boxes = document.querySelectorAll('.guoyu');
        for (var i = 0; i < boxes.length; ++i) {
            var hidden = boxes[i].classList.contains('zyoff');
            var buttons = boxes[i].querySelectorAll('a.zytoggle');
            for (var j = 0; j < buttons.length; ++j) {
                buttons[j].setAttribute('href', "javascript:qingwuZhuyin('" + (hidden ? 'show' : 'hide') + "');");
                buttons[j].textContent = hidden ? '显示注音' : '隐藏注音';
            }
        }
    }

    window.qingwuZhuyin = function (action) {
        apply(action);
        remember(action);
        sync();
    };

    // True for a page that the history brought back; unknown counts as brought back, so that
    // such a page never shows a stale choice.
    function fromHistory() {
        var entries = window.performance && performance.getEntriesByType ?
            performance.getEntriesByType('navigation') : [];
        return entries.length === 0 || entries[0].type === 'back_forward';
    }

    function start() {
        if (!fromHistory()) {
            sync();
            return;
        }
        var action = remembered();
        if (action === 'hide' || action === 'show') {
            apply(action);
        }
        sync();
    }

    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', start);
    } else {
        start();
    }
})();
