// The text keys that code names, spelt as in the language files, and the inline sprites. Callers reach the members of
// a run (lang_, rarity_, name_hero to name_archer, kind_ and others) as its first one plus an offset, so keep the
// order.
#pragma once

#include "engine/core/EnumNames.h"

namespace loam {
namespace AppRes {

// clang-format off
enum class Str {
    // A member's spelling is its key: AppText::GetStr(int) turns the number back into the name and
    // looks that name up in the language file. Renaming a member therefore loses its text until
    // every language file is renamed with it. The numbers themselves are not written out anywhere
    // here, so a key may be inserted between runs, but not inside one.
    tap_to_play, tap, loading, msg_privacy_policy, privacy_policy, start_agree, terms_of_use, msg_agree_tou,
    msg_agree_tou_privacy, policy_introduction, personalized_ad_caption, personalized_ad_desc,
    firebase_analytics_caption, firebase_analytics_desc, appsflyer_caption, appsflyer_desc, facebook_caption,
    facebook_desc, engine_analytics_caption, engine_analytics_desc, about_collected_data, engine_optout_button,
    privacy, tracking_denied, device_unsupported_graphics, play, pause, msg_need_update, msg_app_update, open_store,
    decide, yes, no, next, later, ok, cancel, accept, do_ok, earn, apply, reset, skip, view_ad, use_gem, unknown,
    // Two of these are used by AppRes itself: unknown_word is the mask that ReplaceUnknown puts in
    // place of each character, and format_number is the pattern of ToNumber.
    unknown_word, invalid, format_number, format_time_hm, format_time_ms, format_time_min, format_x_num,
    format_val_max, format_day, format_days, format_ymd, format_ymd_hm, format_lv, name_gold, name_gem, config,
    // The five lang_ keys stand in the order of AppRes::Language, so a language's number is its
    // offset from lang_english: ChineseTraditional is 3 and reaches lang_traditional_chinese. An
    // offset of 5 would pass the end of the run and quietly give msg_low_render, since nothing
    // checks the bounds of a run.
    conf_sound, conf_bgm, conf_vibration, conf_low_power, conf_low_render, conf_language, lang_english,
    lang_japanese, lang_simplified_chinese, lang_traditional_chinese, lang_spanish, msg_low_render, link_developer,
    link_tutorial, msg_confirm_link, quest_daily, quest_weekly, quest_achievement, msg_earned_rewards,
    msg_loginbonus, msg_quest, cap_quest_obtain, cap_quest_obtain_all, msg_quest_achieve_notice, help, count_day,
    today, notice_conf_title, notice_conf_desc, notice_title, notice_lets_go, notice_comeback1, notice_comeback2,
    msg_review, do_review, share_def_msg, home_tab_shop, home_tab_camp, home_tab_mission, home_tab_talent,
    home_tab_system, draw_box, msg_box_reward_rest, msg_draw_free, msg_draw_ad, draw_free, draw_ad, daily_bonus,
    quest, cap_time_bonus, msg_get_time_bonus, msg_ad_use_time_bonus, msg_ad_free_time_bonus, msg_lock_function,
    // From common to legendary the offsets are 0 to 4, the same order in which GameSettings
    // repeats its rarity colours. A new rarity has to go into both.
    msg_unlock_function, msg_to_be_continued, rarity_common, rarity_uncommon, rarity_rare, rarity_epic,
    rarity_legendary, do_hero_skill, do_switch_hero, do_party, do_merge, cap_hero_switch, cap_heroes,
    cap_tab_stat_actual, cap_tab_stat_basic, format_status_basic, format_attack_calc, cap_use_skill,
    // The stats from status_life to status_luk have offsets 0 to 7, in the same order as the run
    // that starts at format_life. Only this run goes on to an eighth offset, status_exp.
    format_skill_limit, msg_skill_using, status_life, status_str, status_vit, status_int, status_men, status_agi,
    status_dex, status_luk, status_exp, msg_equip_weapon, msg_equip_armor, do_retire_chara, do_enhance, do_lvup,
    msg_chara_retire, msg_retire_limit_talk, cap_skills, msg_unlock_skill, msg_no_merge, msg_merge_limit_talk,
    party_view, party_change, deck, msg_deck_hint01, msg_deck_hint02, msg_deck_alert01, msg_deck_alert02,
    // The run from format_life to format_luk mirrors the status_ keys: offset 3 is format_int here
    // and status_int there. Offset 8 is already cap_hero_skills.
    msg_mission_limit01_talk, msg_mission_limit02_talk, cap_equipment, msg_no_equipment, msg_do_equip, format_life,
    format_str, format_vit, format_int, format_men, format_agi, format_dex, format_luk, cap_hero_skills,
    msg_no_skills, hint_unlock_gem, hint_use_gem, msg_locked, do_unlock, cap_stock_chara, msg_chara_limit,
    msg_no_stock_chara, hint_transfer_chara, msg_transfer_chara, do_transfer, do_start_mission,
    msg_confirm_reset_mission, cap_mission_route, mission_order_beat, mission_order_collect, hint_elite_alert,
    do_march, cap_clear_condition, msg_clear_condition_beat, msg_clear_condition_collect, msg_clear_condition_sub,
    cap_skill_in_play, cap_result, cap_earn_rewards, earn_x, hint_earn_ad, hint_earn_ex, hint_failed_board,
    hint_failed_merge, hint_failed_level, msg_continue,
    msg_gem_continue, msg_ad_continue, msg_quit_save, do_retire, do_quit_save, msg_resume_play, do_resume,
    // Counted from name_hero, the hero is 0 and the six kinds are 1 to 6, from name_fighter to
    // name_archer. Counted from name_fighter, a kind's offset is one less.
    do_remove_quit_save, msg_lock_by_play_data, name_enemy, name_boss, name_hero, name_fighter, name_tank,
    // The name_block_ keys repeat the six kinds in the same order after name_block_kind, so
    // name_block_kind plus 2 is name_block_tank, just as name_hero plus 2 is name_tank.
    name_wizzard, name_priest, name_scout, name_archer, name_block_kind, name_block_fighter, name_block_tank,
    // The key name_debuff_type leads its run in the same way: plus 1 is name_debuff_freeze and
    // plus 6 is name_debuff_blind.
    name_block_wizzard, name_block_priest, name_block_scout, name_block_archer, name_debuff_type,
    name_debuff_freeze, name_debuff_bind, name_debuff_poison, name_debuff_burn, name_debuff_charm,
    name_debuff_blind, name_npc_tuto, menu_back, menu_exit, menu_help, menu_config, msg_confirm_to_home, format_exp_gain,
    format_merge_max_lv,
};

// A member's name is the tail of a sprite name. ToTag adds its index to the number and writes
// "emoji_" and the resulting name into the tag, so key_0 with index 7 gives the sprite
// emoji_key_7. A renamed member needs its sprite renamed too.
enum class Emoji {
    key_0, key_1, key_2, key_3, key_4, key_5, key_6, key_7, key_8, key_9, key_down, key_up, key_left, key_right,
    // The letters run from key_a to key_z without a gap, so a letter's distance from "a" is its
    // index, 25 for key_z.
    key_esc, key_space, key_tab, key_enter, key_a, key_b, key_c, key_d, key_e, key_f, key_g, key_h, key_i, key_j,
    key_k, key_l, key_m, key_n, key_o, key_p, key_q, key_r, key_s, key_t, key_u, key_v, key_w, key_x, key_y, key_z,
    key_shift_l, key_shift_r, key_alt_l, key_alt_r, key_ctrl_l, key_ctrl_r, mouse, mouse_click_l, mouse_click_r,
    mouse_wheel, mouse_back, mouse_next, dpad, dpad_left, dpad_right, dpad_up, dpad_down, dpad_off, stick, stick_r,
    stick_l, xbox_a, xbox_b, xbox_x, xbox_y, xbox_view, xbox_menu, xbox_lb, xbox_rb, ps_sankaku, ps_maru, ps_batsu,
    ps_shikaku, ps_share, ps_option, ps_l1, ps_r1, ps_sankaku_mono, ps_maru_mono, ps_batsu_mono, ps_shikaku_mono,
    ns_a, ns_b, ns_x, ns_y, ns_plus, ns_minus, ns_l, ns_r, ns_sl, ns_sr, ns_udlr_left, ns_udlr_right, ns_udlr_up,
    ns_udlr_down, ns_udlr, ns_joycon_single, ns_joycon_l, ns_joycon_r, rarrow_white, rarrow_black, rarrow_blue,
    rarrow_red, ico_hint, ico_alert, ico_gold, ico_merit_pt, ico_fame_pt, ico_people, ico_town_lv, ico_gem,
    // The kind_ sprites keep the order of name_fighter to name_archer, so one offset picks both
    // the name and the icon of a kind.
    ico_chestbox, kind_fighter, kind_tank, kind_wizzard, kind_priest, kind_scout, kind_archer, ico_cure_leaf,
    ico_cure_potion, ico_magistone,
};
// clang-format on

}  // namespace AppRes

// One past the last key, which is also the number of keys, as numbering starts at 0 and has no
// gaps. A key appended after format_merge_max_lv must take its place here; one inserted earlier
// needs no change.
template <>
inline constexpr int enumLimit<AppRes::Str> = static_cast<int>(AppRes::Str::format_merge_max_lv) + 1;
// This must likewise name the last sprite.
template <>
inline constexpr int enumLimit<AppRes::Emoji> = static_cast<int>(AppRes::Emoji::ico_magistone) + 1;

}  // namespace loam
