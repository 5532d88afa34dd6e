/*
 * Builds, copies, moves and destroys the nodes of the scene tree and keeps track of which are
 * live. Create, Clone and SetParent end in Adopt, which links an object to its parent and
 * refreshes its activity; Detach unlinks it and hands back ownership. RefreshActivity settles
 * m_IsLive down the tree and only then runs the components' hooks. Destroy takes a whole tree
 * through the same steps and gives it to World::Bury.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace loam {

// Which object or component of a copy stands for which of its source.
class CopyMap {
public:
    std::unordered_map<const Tracked*, Tracked*> counterparts;
    std::vector<std::pair<Component*, Component*>> components;
};

// A null original is not in the map either, so a null handle stays null in the copy.
Tracked* detail::Counterpart(const CopyMap& map, Tracked* original) {
    const auto found = map.counterparts.find(original);
    return found == map.counterparts.end() ? original : found->second;
}

Object& Object::Create(std::string name, Object* parent) {
    return Adopt(std::unique_ptr<Object>(new Object(std::move(name))), parent);
}

Object& Object::Clone(Object* parent) const {
    CopyMap map;
    auto copy = CloneTree(map);
    // Fields wait until every twin exists, since a handle may point further along in the tree.
    // Adopt comes last, so that hooks which run on going live see the copied values.
    for (const auto& [from, to] : map.components) FieldsOf(*to).CopyFrom(FieldsOf(*from), map);
    return Adopt(std::move(copy), parent);
}

std::unique_ptr<Object> Object::CloneTree(CopyMap& map) const {
    std::unique_ptr<Object> copy(new Object(m_Name));
    map.counterparts[this] = copy.get();
    copy->m_Tag = m_Tag;
    copy->m_Layer = m_Layer;
    copy->m_IsActive = m_IsActive;
    copy->m_Offset = m_Offset;
    copy->m_Rotation = m_Rotation;
    copy->m_Scale = m_Scale;
    copy->m_AnchorMin = m_AnchorMin;
    copy->m_AnchorMax = m_AnchorMax;
    copy->m_Pivot = m_Pivot;
    copy->m_SizeDelta = m_SizeDelta;
    for (const auto& component : m_Components) {
        Component& twin = copy->Add(component->m_Factory);
        map.counterparts[component.get()] = &twin;
        map.components.emplace_back(component.get(), &twin);
    }
    // Linked by hand rather than through Adopt, so nothing goes live before the whole copy is
    // adopted.
    for (const auto& child : m_Children) copy->m_Children.emplace_back(child->CloneTree(map))->m_Parent = copy.get();
    return copy;
}

Object& Object::Adopt(std::unique_ptr<Object> child, Object* parent) {
    Object& object = *child;
    object.m_Parent = parent ? parent : &Scenes::Active();
    object.m_Parent->m_Children.push_back(std::move(child));
    object.m_Parent->MarkDrawingChanged();
    object.Invalidate();
    object.MarkResized();
    // A dying parent has already gathered the tree that it destroys and would miss the newcomer,
    // which is therefore destroyed at once.
    if (object.m_Parent->m_IsDying)
        object.Destroy();
    else
        object.RefreshActivity();
    return object;
}

// Leaves m_IsLive as it was, so an object put back under an equally live parent runs no hooks.
std::unique_ptr<Object> Object::Detach() {
    if (!m_Parent) return World::Current().ReleaseRoot(*this);
    m_Parent->MarkForLayout();
    m_Parent->MarkDrawingChanged();
    auto& siblings = m_Parent->m_Children;
    const auto place = siblings.begin() + SiblingIndex();
    // Moved out first, as the erase would otherwise free the object.
    auto self = std::move(*place);
    siblings.erase(place);
    m_Parent = nullptr;
    return self;
}

void Object::Destroy() {
    if (m_IsDying) return;
    // Parts of the tree whose own destruction is already under way finish that themselves.
    std::vector<Object*> tree = Tree(true);
    std::erase_if(tree, [](const Object* object) { return object->m_IsDying; });
    // Set on the whole tree before any hook runs, so that MarkActivity counts it as not live and a
    // hook that destroys part of it again returns at once.
    for (Object* object : tree) object->m_IsDying = true;
    RefreshActivity();

    for (Object* object : tree) {
        // Counted by index because a hook may add a component, which can reallocate the vector.
        for (size_t i = 0; i < object->m_Components.size(); ++i) {
            Component& component = *object->m_Components[i];
            // A deactivation that this interrupts may still owe it the Disabled hook.
            component.RunDueHooks();
            if (component.m_IsCreated) Guarded([&] { component.Destroyed(); });
        }
    }
    // A separate pass, so that no Destroyed hook meets a part of the tree that this call has
    // already ended.
    for (Object* object : tree) {
        for (const auto& component : object->m_Components) component->EndLife();
        object->EndLife();
    }
    // Its place in the world can still be asked for once it has no parent.
    LocalToWorld();
    World::Current().Bury(Detach());
}

std::string Object::Path() const {
    return m_Parent ? m_Parent->Path() + '/' + m_Name : m_Name;
}

void Object::SetActive(bool isActive) {
    if (m_IsActive != isActive) {
        MarkForLayout();
        MarkDrawingChanged();
    }
    m_IsActive = isActive;
    RefreshActivity();
}

void Object::RefreshActivity() {
    // All flags are settled before any hook runs, since hooks may change the tree.
    std::vector<Component*> changed;
    MarkActivity(changed);
    // A hook may destroy objects whose components are still in the list; they are freed only at
    // the end of the frame, so the pointers hold.
    for (Component* component : changed) component->RunDueHooks();
}

void Object::MarkActivity(std::vector<Component*>& changed) {
    const bool isLive = m_IsActive && !m_IsDying && (m_Parent ? m_Parent->m_IsLive : m_IsScene);
    // Nothing changes below either, since a child depends on this flag and on its own flags, which
    // are refreshed where they change.
    if (isLive == m_IsLive) return;
    m_IsLive = isLive;
    for (const auto& component : m_Components) {
        component->StopAllRoutines();
        changed.push_back(component.get());
    }
    for (const auto& child : m_Children) child->MarkActivity(changed);
}

void Object::SetParent(Object& parent, Keep keep) {
    if (m_IsDying) return;
    if (parent.IsWithin(*this)) throw std::logic_error("an object cannot be moved below itself: " + Path());
    ++s_ParentChanges;
    auto self = [&] {
        if (keep == Keep::Local) return Detach();
        const Vec3 position = Position(), scale = WorldScale(), parentScale = parent.WorldScale();
        const Quat rotation = Rotation();
        const Vec2 size = Size();
        auto detached = Detach();
        // The world values above had to be read under the old parent. The setters below need the
        // new one, though Adopt has not linked it yet.
        m_Parent = &parent;
        SetSize(size);
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 needs a local 3. Where either is 0, no
        // useful quotient exists and the axis keeps its local scale.
        for (int axis = 0; axis < 3; ++axis)
            if (parentScale[axis] != 0 && scale[axis] != 0) m_Scale[axis] = scale[axis] / parentScale[axis];
        return detached;
    }();
    Adopt(std::move(self), &parent);
}

int Object::SiblingIndex() const {
    if (!m_Parent) return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    Object* parent = m_Parent;
    auto self = Detach();
    auto& siblings = parent->m_Children;
    // The index counts the siblings without the object: moving A of A B C D to 2 gives B C A D.
    // BringToFront relies on the clamp, as its count still includes the object.
    siblings.insert(siblings.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings)), std::move(self));
    m_Parent = parent;
}

void Object::BringToFront() {
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (m_Parent && m_Parent->IsWithin(ancestor));
}

// Searches breadth first, so the shallowest match for the first name is tried first. For "a/b" an
// "a" without a "b" below it does not end the search. The object itself is never a match.
Object* Object::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    std::vector<const Object*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->m_Children) {
            queue.push_back(child.get());
            if (child->m_Name != path.substr(0, slash)) continue;
            if (Object* found = slash == path.npos ? child.get() : child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

std::vector<Object*> Object::Tree(bool includeInactive) const {
    std::vector<Object*> tree, pending{const_cast<Object*>(this)};
    while (!pending.empty()) {
        Object* object = tree.emplace_back(pending.back());
        pending.pop_back();
        // Pushed last to first, so that the first child is popped next: children A, with A1 below
        // it, and B come out as A, A1, B.
        for (auto child = object->m_Children.rbegin(); child != object->m_Children.rend(); ++child)
            if (includeInactive || (*child)->m_IsActive) pending.push_back(child->get());
    }
    return tree;
}

void Object::SetLayer(Layer layer) {
    if (layer == m_Layer) return;
    m_Layer = layer;
    MarkDrawingChanged();
}

void Object::MarkDrawingChanged() {
    for (Object* object = this; object; object = object->m_Parent) ++object->m_DrawingVersion;
}

Component& Object::Add(ComponentFactory factory) {
    Component& component = *m_Components.emplace_back(factory());
    if (component.m_DrawRole != DrawRole::None) {
        // A component at index 70 sets bit 63, which makes VisitDrawing look at all from index 63
        // on.
        m_DrawingComponents |= std::uint64_t(1) << std::min<size_t>(m_Components.size() - 1, 63);
        MarkDrawingChanged();
    }
    // Has to be set before RunDueHooks, as hooks may ask for their object.
    component.m_Object = this;
    component.m_Factory = factory;
    if (IsDestroyed()) component.EndLife();
    component.RunDueHooks();
    return component;
}

}  // namespace loam
