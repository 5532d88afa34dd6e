#include "battle/effects/PlayEffector.h"

#include <optional>

#include "battle/chara/CharaCore.h"
#include "battle/control/GameMaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "framework/core/AppDef.h"
#include "framework/core/CameraManager.h"
#include "framework/ui/UIEffector.h"

namespace loam {
namespace {

template <class T>
GenericPool<T> PoolOf(Object& parent, const Handle<T>& prefab, int count) {
    return prefab ? GenericPool<T>::CreatePool(parent, *prefab, count) : GenericPool<T>();
}

template <class T>
T* Next(GenericPool<T>& pool) {
    return pool.IsPooling() ? pool.GetInactive().Get() : nullptr;
}

template <class T>
T* NextFree(GenericPool<T>& pool) {
    return pool.IsPooling() ? pool.GetFree([](const T& element) { return !element.IsAssigned(); }).Get() : nullptr;
}

// The place of the copy handed out last, in a list that has one for each copy.
template <class Shown, class T>
Shown& PlaceOf(std::vector<Shown>& shown, const GenericPool<T>& pool) {
    shown.resize(static_cast<size_t>(pool.CountPooling()));
    return shown[static_cast<size_t>(pool.IndexPool())];
}

// A figure's drawn height, along the lean of its model, over its hit body's.
constexpr float FigureOverBody = 1.3f;

// A figure's face as the numbers keep off it: from its top down, and across its middle, in shares of its height.
constexpr float FaceHeight = 0.35f, FaceWidth = 0.4f;
// A boss's or an elite's, which is drawn over the crowd and is the figure that a player watches: its head and
// shoulders, so that numbers pushed off its face do not settle on the rest of its head.
constexpr float TallFaceHeight = 0.6f, TallFaceWidth = 0.7f;

// Whether a figure is an elite's or a boss's, which is drawn over the crowd and is the figure that a player watches.
bool IsTall(const CharaCore& chara) {
    const auto [bottom, top] = chara.HitBodySpan();
    return top - bottom > PlayEffector::TallBody;
}

// How far along `up` from `from` the highest corner of the pictures of a figure stands as they are drawn now; none
// when none shows.
std::optional<float> DrawnHeight(const CharaCore& chara, const Vec3& from, const Vec3& up) {
    CharaRenderer* looks = chara.charaRenderer();
    if (!looks) return std::nullopt;
    std::optional<float> highest;
    for (const Handle<Renderer>& renderer : looks->renderers()) {
        const auto* picture = dynamic_cast<const SpriteRenderer*>(renderer.Get());
        if (!picture || !picture->IsActiveAndEnabled() || !picture->GetSprite() || picture->GetColor().a < 0.1f)
            continue;
        const Vec2 size = picture->Size(), low = -picture->GetSprite()->pivot * size;
        const Object& object = picture->GetObject();
        for (const Vec2& corner : {low, low + size, Vec2(low.x, low.y + size.y), Vec2(low.x + size.x, low.y)}) {
            const float along = glm::dot(object.TransformPoint(Vec3(corner, 0)) - from, up);
            if (!highest || along > *highest) highest = along;
        }
    }
    return highest;
}

// The top of a figure as it is drawn, in the curved world; none for what has no model. A tall figure's is the top of
// its pictures as they are drawn now, since a boss's head and horns stand higher or lower over its hit body than a
// guard's hat does over its own.
std::optional<Vec3> TopOf(const CharaCore& chara) {
    const Object* body = chara.bodyOffset();
    const Object* model = body ? body->Find("model") : nullptr;
    if (!model) return std::nullopt;
    const auto [bottom, top] = chara.HitBodySpan();
    const Vec3 up = model->TransformPoint(Vec3(0, 1, 0)) - model->Position();
    const float length = glm::length(up);
    if (length < 1e-6f) return std::nullopt;
    float height = (top - bottom) * FigureOverBody;
    if (IsTall(chara))
        if (const auto drawn = DrawnHeight(chara, model->Position(), up / length); drawn && *drawn > 0) height = *drawn;
    const Vec3 head = model->Position() + up / length * height;
    // The figure is painted in the curved world, which lowers what stands far off, and the number is not.
    const Camera* camera = CameraManager::FindMainCamera();
    return camera ? head + UIEffector::CurvedWorldShift(*camera, head, AppDef::WorldCurvature) : head;
}

// The top of a target's figure, over which its numbers rise so that they stay off its face, where the blows of those
// who strike it would put them; none for what is not a figure.
std::optional<Vec3> HeadOf(const Object* target) {
    const CharaCore* chara = target ? target->Get<CharaCore>() : nullptr;
    return chara ? TopOf(*chara) : std::nullopt;
}

}  // namespace

LOAM_REGISTER(PlayEffector);

void PlayEffector::SetupPools() {
    m_LifeGaugePool = PoolOf(GetObject(), m_LifeGauge, CountInGameUI);
    m_StateIconNotifierPool = PoolOf(GetObject(), m_StateIconNotifier, CountInGameUI);
    m_DamageEffectPool = PoolOf(GetObject(), m_DamageEffect, CountDamageEffectPool);
    m_HitEffectPool = PoolOf(GetObject(), m_HitEffect, CountHitEffectPool);
    m_CureEffectPool = PoolOf(GetObject(), m_CureEffect, CountCureEffectPool);
}

LifeGauge* PlayEffector::GetLifeGauge() {
    return NextFree(m_LifeGaugePool);
}

StateIconNotifier* PlayEffector::GetStateIconNotifier() {
    return NextFree(m_StateIconNotifierPool);
}

void PlayEffector::ShowNumber(NumberKind kind, const Vec3& pos, int value, DamageState damageState,
                              const Object* target) {
    if (target) {
        // The target's youngest number of this kind that still shows.
        DamageEffect* youngest = nullptr;
        for (const ShownNumber& shown : m_ShownNumbers)
            if (shown.kind == kind && shown.target.Get() == target && shown.number && shown.number->IsShowing() &&
                (!youngest || shown.number->ShownAt() > youngest->ShownAt()))
                youngest = shown.number.Get();
        const bool poolLow =
            m_DamageEffectPool.CountPooling() - std::ssize(ShownNumbers()) <= CountDamageEffectPool / KeptFree;
        if (youngest && (Time::Now() - youngest->ShownAt() < SumFor || poolLow)) {
            youngest->AddValue(value, damageState);
            return;
        }
    }
    DamageEffect* number = Next(m_DamageEffectPool);
    if (!number) return;
    const std::optional<Vec3> head = HeadOf(target);
    const std::vector<Rect>& faces = FacesNow();
    const std::optional<float> ceiling = m_NumbersCeiling ? m_NumbersCeiling() : std::nullopt;
    PlaceOf(m_ShownNumbers, m_DamageEffectPool) = {number, target, kind};
    number->SetClearAbove(head);
    number->SetCeiling(ceiling);
    switch (kind) {
        case NumberKind::EnemyDamage: number->ShowEnemyDamage(pos, value, damageState); break;
        case NumberKind::PlayerDamage: number->ShowPlayerDamage(pos, value, damageState); break;
        case NumberKind::Cure: number->ShowCure(pos, value); break;
    }
    number->SpreadClearOf(ShownNumbers(), faces, m_DamageTurn);
    m_DamageTurn = (number->SpreadTurn() + 1) % CountDamageEffectPool;
}

const std::vector<Rect>& PlayEffector::FacesNow() {
    m_Faces.clear();
    const GameMaster* master = GameMaster::Current();
    const Camera* camera = CameraManager::FindMainCamera();
    if (!master || !camera) return m_Faces;
    const Camera::Mapping mapping = camera->MappingNow();
    const auto add = [&](const CharaCore* chara) {
        if (!chara || !chara->IsActiveAndAlive()) return;
        const std::optional<Vec3> top = TopOf(*chara);
        if (!top) return;
        Vec3 feet = chara->GetObject().Position();
        feet += UIEffector::CurvedWorldShift(*camera, feet, AppDef::WorldCurvature);
        const Vec2 head(mapping.ToScreen(*top)), ground(mapping.ToScreen(feet));
        const float height = head.y - ground.y;
        if (height <= 0) return;
        const bool isTall = IsTall(*chara);
        const float faceHeight = isTall ? TallFaceHeight : FaceHeight, faceWidth = isTall ? TallFaceWidth : FaceWidth;
        m_Faces.push_back(Rect{Vec2(head.x - height * faceWidth / 2, head.y - height * faceHeight),
                               Vec2(height * faceWidth, height * faceHeight)});
    };
    const std::vector<CharaCore*> enemies = master->GetEnemiesInRange(Vec3(0), -1);
    for (const CharaCore* enemy : enemies) add(enemy);
    // The player's side are those whom an enemy may strike.
    if (!enemies.empty())
        for (const Handle<CharaCore>& ally : master->GetTargets(*enemies.front())) add(ally.Get());
    else
        add(master->GetHero());
    return m_Faces;
}

const Object* PlayEffector::TargetOf(const DamageEffect& number) const {
    for (const ShownNumber& shown : m_ShownNumbers)
        if (shown.number.Get() == &number) return shown.target.Get();
    return nullptr;
}

const std::vector<const DamageEffect*>& PlayEffector::ShownNumbers() const {
    m_ShownNow.clear();
    for (const ShownNumber& shown : m_ShownNumbers)
        if (shown.number && shown.number->IsShowing()) m_ShownNow.push_back(shown.number.Get());
    return m_ShownNow;
}

void PlayEffector::ShowBurst(GenericPool<ParticleEffect>& pool, std::vector<ShownBurst>& shown, const Vec3& pos,
                             const Object* target) {
    if (target)
        for (const ShownBurst& last : shown)
            if (last.target.Get() == target && last.burst && last.burst->IsVisible()) return last.burst->Show(pos);
    ParticleEffect* burst = Next(pool);
    if (!burst) return;
    PlaceOf(shown, pool) = {burst, target};
    burst->Show(pos);
}

void PlayEffector::ShowEnemyDamage(const Vec3& pos, int damage, DamageState damageState, const Object* target) {
    ShowNumber(NumberKind::EnemyDamage, pos, damage, damageState, target);
    ShowHitEffect(pos, target);
}

void PlayEffector::ShowPlayerDamage(const Vec3& pos, int damage, DamageState damageState, const Object* target) {
    ShowNumber(NumberKind::PlayerDamage, pos, damage, damageState, target);
    ShowHitEffect(pos, target);
}

void PlayEffector::ShowCure(const Vec3& pos, int cure, const Object* target) {
    ShowNumber(NumberKind::Cure, pos, cure, DamageState::None, target);
    ShowCureEffect(pos, target);
}

void PlayEffector::ShowHitEffect(const Vec3& pos, const Object* target) {
    ShowBurst(m_HitEffectPool, m_ShownHits, pos, target);
}

void PlayEffector::ShowCureEffect(const Vec3& pos, const Object* target) {
    ShowBurst(m_CureEffectPool, m_ShownCures, pos, target);
}

}  // namespace loam
