#!/usr/bin/env bash
# The gallery must count each kind of fault, here planted in the texts of the first popup, and then fail; a row of the
# popup shows a long skill name, which breaks inside a word, and another a long one whose blanks are no-break spaces, as
# a card writes names, which breaks inside a word too. It names the smallest letters that it saw, which a tag makes
# smaller than the interface allows.
set -euo pipefail
playtest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/texts.json" <<TEXTS
{"start_agree": "$(printf 'Agree %.0s' {1..40})", "privacy_policy": "<size=12>Privacy</size>", "policy_introduction": "Hello, {0}",
 "personalized_ad_caption": "\u0e01", "personalized_ad_desc": "<sprite name=\"nothing\">",
 "skill_401_name": "$(printf 'いやしのしずく%.0s' {1..6})", "firebase_analytics_caption": "$(printf 'いやしのしずく%.0s' {1..6})",
 "skill_402_name": "Stone$(printf ' Wall%.0s' {1..9})", "appsflyer_caption": "Stone$(printf '\\u00a0Wall%.0s' {1..9})"}
TEXTS
cat >"$work/faulty.play" <<TOUR
overlay Database/lang/game_text_en texts.json
exhibit terms privacyPolicyPopup/btnAgree
tap nothing
TOUR

if report=$("$playtest" gallery "$work/out" --scripts "$work" --pass en); then
    echo "the gallery passed: $report"
    exit 1
fi
for wanted in 'overflow=1 ' 'missing_glyph "ก"' 'missing_text "Hello, {0}"' 'missing_text about_collected_data' \
    'missing_sprite emoji/nothing' 'unseen_popups versionCheckPopup' 'broken_tours=1' 'small_text=2 ' \
    'smallest text: en: "Privacy" in ' 'smallest_text_px=12.0' \
    'broken_name=2 ' 'broken_name "いやしのしずくいやし' 'broken_name "Stone Wall Wall'; do
    grep -qF "$wanted" <<<"$report" || { echo "no \"$wanted\" in: $report"; exit 1; }
done
test -s "$work/out/en/faulty/terms.png"
test -s "$work/out/en/faulty.png"
