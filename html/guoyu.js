// The zhuyin over the 國語小字典 text of an entry page. The section's button hides or shows it at
// once; the button is a "javascript:" link, so the program also hears of the choice, keeps it for
// the pages that follow and after a restart, and marks their section with the class "zyoff".
// This script only follows the class and keeps the button's words and action in step with it.
(function () {
    'use strict';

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
        var boxes = document.querySelectorAll('.guoyu');
        for (var i = 0; i < boxes.length; ++i) {
            boxes[i].classList.toggle('zyoff', action === 'hide');
        }
        sync();
    };

    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', sync);
    } else {
        sync();
    }
})();
