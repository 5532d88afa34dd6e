/*
 * Expands the initiator into a plant's command string. GenerateDNA normalises copies of the rule
 * lists, leaving the config untouched, then rewrites every F and G once per generation, each with
 * a draw of its own.
 */
#include "battle/stage/PlantConfig.h"

#include <cctype>

namespace loam {

void PlantConfig::NormalizeRule(std::vector<Rule>& rules) {
    if (rules.empty()) return;
    float total = 0, others = 0;
    for (const Rule& rule : rules) total += rule.rate;
    if (total <= 0) total = 1;
    for (size_t i = 1; i < rules.size(); ++i) {
        rules[i].rate /= total;
        others += rules[i].rate;
    }
    rules.front().rate = 1 - others;
}

std::string PlantConfig::GetRule(const std::vector<Rule>& rules, float rate) {
    size_t chosen = 0;
    while (chosen + 1 < rules.size() && rules[chosen].rate < rate) rate -= rules[chosen++].rate;
    std::string text = rules.at(chosen).rule;
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

std::string PlantConfig::GenerateDNA(XORandom& random) const {
    if (generations <= 0) return {};
    std::vector<Rule> forF = ruleFs, forG = ruleGs;
    NormalizeRule(forF);
    NormalizeRule(forG);

    std::string dna = initiator;
    for (int generation = 0; generation < generations; ++generation) {
        std::string next;
        for (const char letter : dna) {
            const std::vector<Rule>& rules = letter == 'F' ? forF : forG;
            // A letter without rules uses up no draw.
            if ((letter == 'F' || letter == 'G') && !rules.empty())
                next += GetRule(rules, random.Range(0.f, 1.f));
            else
                next += letter;
        }
        dna = std::move(next);
    }
    return dna;
}

}  // namespace loam
