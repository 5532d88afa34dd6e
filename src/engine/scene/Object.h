// A node of a scene: a name, a transform, a rectangle, components and children. A parent owns its children.
// A destroyed object leaves its parent at once and is freed at the end of the frame, so references to it stay valid
// until then, a handler may destroy its own object, and destroying twice is harmless.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace loam {

// What a change of parent leaves as it is.
enum class Keep { Local, World };

class Object final : public Tracked {
public:
    // An empty, active object; without a parent it goes to the active scene.
    static Object& Create(std::string name, Object* parent = nullptr);
    // Copies the object and all below it, with their current authored members and local transform. References
    // inside the tree point into the copy; those that lead outside it stay. Without a parent as for Create.
    Object& Clone(Object* parent = nullptr) const;
    void Destroy();
    // True for the whole tree, or scene, from before its first Disabled or Destroyed hook.
    bool IsBeingDestroyed() const { return m_IsDying; }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // The names from the scene down, joined with '/'.
    std::string Path() const;
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    Layer GetLayer() const { return m_Layer; }
    void SetLayer(Layer layer);

    bool IsActive() const { return m_IsActive; }
    bool IsActiveInHierarchy() const { return m_IsLive; }
    void SetActive(bool isActive);

    // Null only for a scene and for the root of a template.
    Object* Parent() const { return m_Parent; }
    // Becomes the last child.
    void SetParent(Object& parent, Keep keep = Keep::World);
    // Counts the calls of SetParent on all objects, so that what was found among an object's ancestors can be kept
    // until one of them may have moved elsewhere.
    static std::uint64_t ParentChanges() { return s_ParentChanges; }
    // In drawing order. Do not destroy or move children while walking this list.
    const std::vector<std::unique_ptr<Object>>& Children() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void BringToFront();
    void SendToBack() { SetSiblingIndex(0); }
    // True for the object itself too.
    bool IsWithin(const Object& ancestor) const;
    // The shallowest descendant of that name, active or not. "a/b" finds a "b" somewhere below an "a".
    Object* Find(std::string_view path) const;
    // The object and its descendants, parents first. Those below an inactive one are left out unless asked for.
    std::vector<Object*> Tree(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // Calls `visit` with each component that has a draw role, in order, until it returns false, and tells whether it
    // never did. The others are most components, and cold in memory, so they are not looked at.
    template <class Visit>
    bool VisitDrawing(Visit visit) const {
        for (std::uint64_t slots = m_DrawingComponents; slots != 0; slots &= slots - 1) {
            const size_t first = std::countr_zero(slots), end = first == 63 ? m_Components.size() : first + 1;
            for (size_t i = first; i < end; ++i)
                if (m_Components[i]->GetDrawRole() != DrawRole::None && !visit(*m_Components[i])) return false;
        }
        return true;
    }
    // On an active object the component's Created and Enabled hooks run before this returns.
    Component& Add(ComponentFactory factory);
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(&MakeComponent<T>));
    }
    // T may be any base class or interface.
    template <class T>
    T* Get() const {
        for (const auto& component : m_Components)
            if (T* found = As<T>(*component)) return found;
        return nullptr;
    }
    template <class T>
    T* GetEnabled() const {
        for (const auto& component : m_Components)
            if (T* found = component->IsEnabled() ? As<T>(*component) : nullptr) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> all;
        for (const auto& component : m_Components)
            if (T* found = As<T>(*component)) all.push_back(found);
        return all;
    }
    // Changes whenever what the painter finds in this tree may have: a child comes, goes or moves, an active flag or a
    // layer changes, or a component with a draw role is added, or is switched on or off. Only equality means anything.
    std::uint32_t DrawingVersion() const { return m_DrawingVersion; }
    // Where the last gathering of drawables that walked this tree put what it found there, so that the next one can
    // take that again while the drawing version stays (see DrawableGathering). A new object, a copy included, has none.
    struct Gathered {
        std::uint64_t gathering = 0;
        std::uint32_t version = 0, first = 0, count = 0;
    };
    Gathered& LastGathered() const { return m_Gathered; }

    // These three include the object itself, and inactive objects.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !m_Parent ? found : m_Parent->GetInParents<T>();
    }
    template <class T>
    T* GetInChildren() const {
        T* found = Get<T>();
        for (size_t i = 0; !found && i < m_Children.size(); ++i) found = m_Children[i]->GetInChildren<T>();
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> all;
        for (const Object* object : Tree(true))
            for (T* found : object->GetAll<T>()) all.push_back(found);
        return all;
    }

    Vec3 LocalPosition() const { return m_Offset + Vec3(AnchorPoint(), 0); }
    void SetLocalPosition(const Vec3& position);
    const Quat& LocalRotation() const { return m_Rotation; }
    void SetLocalRotation(const Quat& rotation);
    const Vec3& LocalScale() const { return m_Scale; }
    void SetLocalScale(const Vec3& scale);
    Vec3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(const Vec3& position);
    // A mirrored ancestor mirrors the turns below it.
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    // The product of the local scales.
    Vec3 WorldScale() const;
    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const { return LocalToWorld() * Vec4(local, 1); }
    // An axis scaled to 0 gives 0, never infinity.
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // The rectangle, which matters to the interface and is empty elsewhere. Anchors are fractions of the parent's
    // rectangle; the size is the span between them plus SizeDelta; the pivot is the fraction of the own rectangle
    // that lies on the object's position. Every change shows in all getters at once.
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return m_Offset; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const;
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
    Rect LocalRect() const { return {-Size() * m_Pivot, Size()}; }
    // The bounds of the rectangle's corners in world X and Y.
    Rect WorldRect() const;

    // Tells the layout that something which it reads has changed here; the ancestors are marked too. Changes of size,
    // activity and children mark by themselves.
    void MarkForLayout();
    bool IsMarkedForLayout() const { return m_IsMarkedForLayout; }
    void ClearLayoutMark() { m_IsMarkedForLayout = false; }

private:
    friend class Component;
    friend class World;
    friend class CopyMap;

    explicit Object(std::string name) : m_Name(std::move(name)) {}
    static Object& Adopt(std::unique_ptr<Object> child, Object* parent);
    std::unique_ptr<Object> Detach();
    std::unique_ptr<Object> CloneTree(CopyMap& map) const;
    void RefreshActivity();
    void MarkActivity(std::vector<Component*>& changed);

    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    // Nothing derives from a final type, so comparing the exact type, which is far cheaper than a cast, tells.
    template <class T>
    static T* As(Component& component) {
        if constexpr (std::is_final_v<T>)
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        else
            return dynamic_cast<T*>(&component);
    }
    template <class T>
    bool Change(T& member, const T& value);
    void Invalidate();
    void MarkResized();
    // Moves the drawing version on here and in every ancestor.
    void MarkDrawingChanged();

    // What finding a transform and what is to be painted read comes first and together, in three cache lines rather
    // than spread over five: moving figures read them for many objects in every frame.
    Object* m_Parent = nullptr;
    mutable bool m_IsStale = true;
    bool m_IsActive = true;
    bool m_IsLive = false;
    Layer m_Layer;
    // The position, counted from the anchor point.
    Vec3 m_Offset{0};
    Quat m_Rotation;
    Vec3 m_Scale{1};
    Vec2 m_AnchorMin{0.5f}, m_AnchorMax{0.5f}, m_Pivot{0.5f}, m_SizeDelta{0};
    mutable Mat4 m_LocalToWorld{1};
    std::vector<std::unique_ptr<Object>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    // A bit for each component with a draw role, by index; the last bit stands for all from its index on.
    std::uint64_t m_DrawingComponents = 0;
    std::uint32_t m_DrawingVersion = 0;
    mutable Gathered m_Gathered;
    bool m_IsScene = false;
    bool m_IsDying = false;
    bool m_IsMarkedForLayout = true;

    std::string m_Name, m_Tag;

    static inline std::uint64_t s_ParentChanges = 0;
};

// Copies the component's object and gives the copy's component.
template <std::derived_from<Component> T>
T& Clone(const T& source, Object* parent = nullptr) {
    const auto& components = source.GetObject().Components();
    size_t index = 0;
    while (components[index].get() != &source) ++index;
    return static_cast<T&>(*source.GetObject().Clone(parent).Components()[index]);
}

}  // namespace loam
