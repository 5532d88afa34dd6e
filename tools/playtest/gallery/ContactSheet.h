// Pictures, shrunk and set in rows in the order of their coming.
#pragma once

#include "engine/render/Picture.h"

namespace loam::playtest {

class ContactSheet {
public:
    void Add(const Picture& picture);
    bool IsEmpty() const { return m_Thumbnails.empty(); }
    // There must be at least one picture.
    Picture Compose() const;

private:
    std::vector<Picture> m_Thumbnails;
};

}  // namespace loam::playtest
