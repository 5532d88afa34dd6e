// What a plant grows from: a bracketed L-system and the look of its branches. F and G are steps and are rewritten,
// + and - turn, and brackets enclose a branch.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "framework/util/XORandom.h"

namespace loam {

struct PlantConfig {
    struct Rule {
        float rate = 1;
        std::string rule;

        LOAM_RECORD_FIELDS(rate, rule)
    };

    // Scales the rates to a sum of 1.
    static void NormalizeRule(std::vector<Rule>& rules);
    // The text, in upper case, of the rule that covers `rate` in a normalised list, which must not be empty.
    static std::string GetRule(const std::vector<Rule>& rules, float rate);
    // The initiator after all generations; empty without any. A letter that has no rules stays.
    std::string GenerateDNA(XORandom& random) const;

    // All from one atlas page.
    std::vector<const Sprite*> imgNodes, imgLeaves;
    std::string initiator;
    std::vector<Rule> ruleFs, ruleGs;
    Vec3 angleMin{0, 0, 20}, angleMax{0, 0, 20};
    float distMin = 0.5f, distMax = 0.5f;
    int generations = 1;
    // Half the trunk's width, and the share of it that is left at the deepest tip.
    float thickness = 0.05f, tipScale = 0.5f;
    float leafScale = 5, leafZOffset = 0;

    LOAM_RECORD_FIELDS(imgNodes, imgLeaves, initiator, ruleFs, ruleGs, angleMin, angleMax, distMin, distMax,
                       generations, thickness, tipScale, leafScale, leafZOffset)
};

}  // namespace loam
