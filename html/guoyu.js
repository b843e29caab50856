// The ruby over the 國語小字典 text of an entry page: zhuyin, pinyin or none. The section's
// control switches it at once; its links are "javascript:" links, so the program also hears of
// the choice, keeps it for the pages that follow and after a restart, and marks their section
// with the class "zypy" (pinyin) or "zyoff" (none). The entry body holds the zhuyin only; the
// pinyin is worked out here from it, so the bodies stay as small as before.
// A page brought back from the history was written before the last choice: the choice is also
// kept in this run's local storage, which such a page follows. Only such a page reads it: every
// document that opens local storage leaves some 7 KB in the page process that the engine never
// gives back, and a fresh page already carries the choice in its class.
(function () {
    'use strict';

    var KEY = 'qingwu-zhuyin';
    var MODES = ['zhuyin', 'pinyin', 'none'];
    // The words of earlier versions' button.
    var OLD = { hide: 'none', show: 'zhuyin' };

    var INITIALS = {
        'ㄅ': 'b', 'ㄆ': 'p', 'ㄇ': 'm', 'ㄈ': 'f', 'ㄉ': 'd', 'ㄊ': 't', 'ㄋ': 'n', 'ㄌ': 'l',
        'ㄍ': 'g', 'ㄎ': 'k', 'ㄏ': 'h', 'ㄐ': 'j', 'ㄑ': 'q', 'ㄒ': 'x', 'ㄓ': 'zh', 'ㄔ': 'ch',
        'ㄕ': 'sh', 'ㄖ': 'r', 'ㄗ': 'z', 'ㄘ': 'c', 'ㄙ': 's'
    };
    var FINALS = {
        'ㄚ': 'a', 'ㄛ': 'o', 'ㄜ': 'e', 'ㄝ': 'ê', 'ㄞ': 'ai', 'ㄟ': 'ei', 'ㄠ': 'ao', 'ㄡ': 'ou',
        'ㄢ': 'an', 'ㄣ': 'en', 'ㄤ': 'ang', 'ㄥ': 'eng', 'ㄦ': 'er'
    };
    var MARKS = ['', '\u0304', '\u0301', '\u030C', '\u0300', ''];

    function rhyme(medial, fin, alone, initial) {
        if (medial === 'ㄧ') {
            if (!fin) return alone ? 'yi' : 'i';
            if (fin === 'ê') fin = 'e';
            if (fin === 'ou') return alone ? 'you' : 'iu';
            if (fin === 'en') return alone ? 'yin' : 'in';
            if (fin === 'eng') return alone ? 'ying' : 'ing';
            return (alone ? 'y' : 'i') + fin;
        }
        if (medial === 'ㄨ') {
            if (!fin) return alone ? 'wu' : 'u';
            if (fin === 'eng') return alone ? 'weng' : 'ong';
            if (fin === 'ei') return alone ? 'wei' : 'ui';
            if (fin === 'en') return alone ? 'wen' : 'un';
            return (alone ? 'w' : 'u') + fin;
        }
        var u = alone ? 'yu' : (initial === 'n' || initial === 'l' ? 'ü' : 'u');
        if (!fin) return u;
        if (fin === 'ê') return u + 'e';
        if (fin === 'eng') return alone ? 'yong' : 'iong';
        if (fin === 'en') return alone ? 'yun' : 'un';
        return u + fin;
    }

    // The tone mark goes on a or e, on the o of ou, else on the last vowel.
    function marked(syllable, tone) {
        var at = syllable.indexOf('a');
        if (at < 0) at = syllable.indexOf('e');
        if (at < 0) at = syllable.indexOf('ê');
        if (at < 0) at = syllable.indexOf('ou');
        if (at < 0) {
            for (var i = syllable.length - 1; i >= 0; --i) {
                if ('iouü'.indexOf(syllable.charAt(i)) >= 0) { at = i; break; }
            }
        }
        if (at < 0 || !MARKS[tone]) return syllable;
        var out = syllable.slice(0, at + 1) + MARKS[tone] + syllable.slice(at + 1);
        return out.normalize ? out.normalize('NFC') : out;
    }

    // One syllable in zhuyin ("ㄐㄧㄤ", "˙ㄉㄜ", "ㄏㄠˇ") → pinyin with its tone mark; what is
    // no syllable stays as it is.
    function syllablePinyin(zhuyin) {
        var letters = zhuyin, tone = 1;
        if (letters.charAt(0) === '˙') {
            tone = 5;
            letters = letters.slice(1);
        } else {
            var t = letters ? 'ˊˇˋ'.indexOf(letters.charAt(letters.length - 1)) : -1;
            if (t >= 0) {
                tone = t + 2;
                letters = letters.slice(0, -1);
            }
        }
        var at = 0, initial = INITIALS[letters.charAt(0)] || '';
        if (initial) ++at;
        var next = letters.charAt(at);
        var medial = next && 'ㄧㄨㄩ'.indexOf(next) >= 0 ? letters.charAt(at++) : '';
        var fin = '';
        if (at < letters.length) {
            fin = FINALS[letters.charAt(at++)];
            if (!fin) return zhuyin;
        }
        if (at !== letters.length || (!initial && !medial && !fin)) return zhuyin;
        var syllable;
        if (medial) syllable = initial + rhyme(medial, fin, !initial, initial);
        else if (!fin) syllable = 'zh ch sh r z c s'.split(' ').indexOf(initial) >= 0 ? initial + 'i' : '';
        else syllable = initial + fin;
        return syllable ? marked(syllable, tone) : zhuyin;
    }

    function toPinyin(text) {
        return text.replace(/˙?[\u3105-\u312F]+[ˊˇˋ]?/g, syllablePinyin);
    }

    // The ruby's text for a mode; the zhuyin is kept beside it to go back.
    function setRuby(box, mode) {
        var rts = box.querySelectorAll('rt');
        for (var i = 0; i < rts.length; ++i) {
            var rt = rts[i];
            if (!rt.hasAttribute('data-zy')) {
                if (mode !== 'pinyin') continue;
                rt.setAttribute('data-zy', rt.textContent);
            }
            var zhuyin = rt.getAttribute('data-zy');
            rt.textContent = mode === 'pinyin' ? toPinyin(zhuyin) : zhuyin;
        }
    }

    function modeOf(box) {
        return box.classList.contains('zyoff') ? 'none' : (box.classList.contains('zypy') ? 'pinyin' : 'zhuyin');
    }

    function apply(mode) {
        var boxes = document.querySelectorAll('.guoyu');
        for (var i = 0; i < boxes.length; ++i) {
            boxes[i].classList.toggle('zyoff', mode === 'none');
            boxes[i].classList.toggle('zypy', mode === 'pinyin');
            setRuby(boxes[i], mode);
        }
    }

    // The control marks the section's mode.
    function sync() {
        var boxes = document.querySelectorAll('.guoyu');
        for (var i = 0; i < boxes.length; ++i) {
            var mode = modeOf(boxes[i]);
            var links = boxes[i].querySelectorAll('a.zymode');
            for (var j = 0; j < links.length; ++j) {
                links[j].classList.toggle('on', links[j].getAttribute('data-mode') === mode);
            }
        }
    }

    function remembered() {
        try {
            return window.localStorage.getItem(KEY);
        } catch (e) {
            return null; // storage refused: the class the program wrote stands
        }
    }

    function remember(mode) {
        try {
            window.localStorage.setItem(KEY, mode);
        } catch (e) {
            // The program keeps the choice anyway.
        }
    }

    window.qingwuZhuyin = function (action) {
        var mode = OLD[action] || action;
        if (MODES.indexOf(mode) < 0) return;
        apply(mode);
        remember(mode);
        sync();
    };
    window.qingwuZhuyinToPinyin = toPinyin;

    // True for a page that the history brought back; unknown counts as brought back, so that
    // such a page never shows a stale choice.
    function fromHistory() {
        var entries = window.performance && performance.getEntriesByType ?
            performance.getEntriesByType('navigation') : [];
        return entries.length === 0 || entries[0].type === 'back_forward';
    }

    function start() {
        var mode = fromHistory() ? remembered() : null;
        mode = OLD[mode] || mode;
        if (MODES.indexOf(mode) >= 0) {
            apply(mode);
        } else {
            var boxes = document.querySelectorAll('.guoyu');
            for (var i = 0; i < boxes.length; ++i) {
                setRuby(boxes[i], modeOf(boxes[i]));
            }
        }
        sync();
    }

    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', start);
    } else {
        start();
    }
})();
