// The templates of characters, AIs, equipment and projectiles, and what the tables and they ask of each other.
#include "Check.h"
#include "battle/chara/EnemyAction.h"
#include "battle/chara/GuardAction.h"
#include "battle/chara/HeroAction.h"
#include "battle/chara/ai/AttackNodes.h"
#include "battle/weapons/Bullet.h"
#include "battle/weapons/Shooter.h"
#include "database/master/DBMCharacter.h"
#include "database/master/DBMEnemy.h"
#include "database/master/DBMHero.h"
#include "database/master/DBMItem.h"
#include "database/master/DBMSkill.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "framework/core/ResManager.h"

namespace loam {
namespace {

using Deck = ResManager::Deck;

// Null too for a template that does not load, which CheckResources reports.
template <class T>
const T* Load(const std::string& resource) {
    // Only a ContentError is turned into null; any other exception goes on to the caller. A root
    // without a T gives null as well, so a caller cannot tell the cases apart.
    try {
        const Object* root = Templates::Find(resource);
        return root ? root->Get<T>() : nullptr;
    } catch (const ContentError&) {
        return nullptr;
    }
}

// Reports only a template that does not exist. One that exists but has no T on its root gives null
// without a fault, because CheckDeck reports it at the template itself. Callers must therefore be
// ready for null.
template <class T>
const T* RequirePrefab(const Place& user, Deck deck, int id) {
    const std::string resource = fmt::format("{}/{}", ResManager::FolderOf(deck), id);
    user.Require(Resources::Exists(resource), "there is no template {}", resource);
    return Load<T>(resource);
}

template <class T>
void CheckDeck(Checker& checker, Deck deck, const std::function<void(const Place&, const T&)>& check = {}) {
    for (const std::string& resource : Resources::List(ResManager::FolderOf(deck))) {
        const Place file = checker.File(resource);
        const T* prefab = Load<T>(resource);
        // The order matters: a template that does not load at all is skipped in silence, and only
        // one that loads but lacks a T is reported here.
        if (!Load<Component>(resource) || !file.Require(prefab, "its root needs a {}", SimpleTypeName<T>())) continue;
        // The slash keeps a mere ending from passing: prefabId 2 does not fit a file named 12,
        // though "12" ends with "2".
        file.Require(resource.ends_with(fmt::format("/{}", prefab->PrefabId())), "prefabId {} is not the file's name",
                     prefab->PrefabId());
        if (check) check(file, *prefab);
    }
}

void CheckAI(const Place& file, const CharaAI& ai) {
    auto nodes = ai.GetObject().GetAll<AINode>();
    if (!file.Require(!nodes.empty(), "it has no nodes")) return;
    // The node of lowest priority has none below it to hold up, so it alone may do without a
    // coolTime. Of the priorities 1, 5 and 9, the nodes of 5 and 9 need one. If two share the
    // lowest, only the first is let off. The list must not be empty here, since erasing its end is
    // undefined.
    nodes.erase(std::ranges::min_element(nodes, {}, &AINode::PriorityOrder));
    for (const AINode* node : nodes)
        file.Require(node->CoolTime() > 0, "the node of priority {} needs a coolTime, or those below it never run",
                     node->PriorityOrder());
}

void CheckEquipment(const Place& file, const Equipment& equipment) {
    // Shooters are asked for first because a shooter can be a weapon too, and would otherwise be
    // required to have a blade. Equipment that is neither passes.
    if (const auto* shooter = dynamic_cast<const Shooter*>(&equipment))
        RequirePrefab<Bullet>(file, Deck::Bullets, shooter->BulletPrefabId());
    else if (const auto* weapon = dynamic_cast<const Weapon*>(&equipment))
        file.Require(weapon->hitAttacker(), "it has no blade");
}

// The AI must attack in the way that the character's own weapon does.
void RequireArmedFor(const Place& place, const CharaAction& action, const CharaAI* ai) {
    // The right hand must always hold something, whatever its id. The AI may be null, and then the
    // weapon is still checked but not compared with it.
    const auto* held = RequirePrefab<Equipment>(place, Deck::Equipments, action.DefaultRightEquipId());
    if (!held || !place.Require(dynamic_cast<const Weapon*>(held), "its right hand holds no weapon") || !ai) return;
    // A shooter needs an AI with a node that shoots, any other weapon one with a node that
    // strikes.
    if (dynamic_cast<const Shooter*>(held))
        place.Require(ai->GetObject().Get<AINodeShot>(), "AI {} never shoots", ai->PrefabId());
    else
        place.Require(ai->GetObject().Get<AINodeAttack>(), "AI {} never strikes", ai->PrefabId());
}

template <class Behaviour>
void CheckCharacter(const Place& file, const CharaCore& core) {
    // The behaviour that the deck asks for also settles the side: only EnemyAction belongs to the
    // enemies, heroes and guards to the player.
    file.Require(core.belong() == (std::same_as<Behaviour, EnemyAction> ? CharaCore::Belong::EnemySide
                                                                        : CharaCore::Belong::PlayerSide),
                 "it is on the wrong side");
    // Without an animator each of the states is reported as missing, rather than the check
    // crashing.
    const CharaAnimator* animator = core.charaAnimator();
    for (const std::string_view state : {CharaAnimator::StateIdle, CharaAnimator::StateMove, CharaAnimator::StateAttack,
                                         CharaAnimator::StateShot, CharaAnimator::StateDown})
        file.Require(animator && animator->IsExistState(state), "it has no state \"{}\"", state);

    // What follows reads the behaviour, so a character of the wrong kind is reported once and left
    // there.
    const auto* action = core.ActionAs<Behaviour>();
    if (!file.Require(action, "its behaviour must be {}", SimpleTypeName<Behaviour>())) return;
    file.Require(action->charaAI(), "it needs an AI of its own, or it never takes over another");
    RequireArmedFor(file, *action, action->charaAI());
    // An id of 0 or less means an empty left hand, which is allowed.
    if (const int left = action->DefaultLeftEquipId(); left > 0) RequirePrefab<Equipment>(file, Deck::Equipments, left);
}

template <class T>
void CheckRowsWithAI(Checker& checker, Deck deck) {
    for (const auto& row : checker.Rows<T>()) {
        const auto* core = RequirePrefab<CharaCore>(row, deck, row.prefab_id);
        // A row may give its character another AI, and that one has to suit the weapon of the
        // template too. With an ai_id of 0 or less the template keeps its own AI, which
        // CheckCharacter has already compared.
        const auto* ai = row.ai_id > 0 ? RequirePrefab<CharaAI>(row, Deck::CharaAIs, row.ai_id) : nullptr;
        if (ai && core && core->charaAction()) RequireArmedFor(row, *core->charaAction(), ai);
    }
}

}  // namespace

void CheckFighters(Checker& checker) {
    // The templates are checked first, each by itself, and then the rows that use them. The deck
    // decides which behaviour a character must have.
    CheckDeck<CharaCore>(checker, Deck::Heroes, CheckCharacter<HeroAction>);
    CheckDeck<CharaCore>(checker, Deck::Guards, CheckCharacter<GuardAction>);
    CheckDeck<CharaCore>(checker, Deck::Enemies, CheckCharacter<EnemyAction>);
    CheckDeck<CharaAI>(checker, Deck::CharaAIs, CheckAI);
    CheckDeck<Equipment>(checker, Deck::Equipments, CheckEquipment);
    CheckDeck<Bullet>(checker, Deck::Bullets);

    CheckRowsWithAI<DBMCharacter>(checker, Deck::Guards);
    CheckRowsWithAI<DBMEnemy>(checker, Deck::Enemies);
    // Heroes have no separate template id: hero_id names the template.
    for (const auto& hero : checker.Rows<DBMHero>()) RequirePrefab<CharaCore>(hero, Deck::Heroes, hero.hero_id);
    for (const auto& item : checker.Rows<DBMItem>())
        if (item.IsWeapon() || item.IsShield()) RequirePrefab<Equipment>(item, Deck::Equipments, item.prefab_id);
    for (const auto& skill : checker.Rows<DBMSkill>())
        if (skill.prefab_id > 0) RequirePrefab<Bullet>(skill, Deck::Bullets, skill.prefab_id);
}

}  // namespace loam
