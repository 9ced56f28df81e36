/*
 * Runs the calculation on an estimate held in a store, and keeps a map of estimates in memory as
 * one such store. CalculateStored loads, calculates and saves. InMemoryEstimateStore gives each
 * new row a key from a single counter, clears every change mark and keeps a normalised copy, as a
 * database store would after writing.
 */
#include "calc/estimate_store.h"

#include "calc/calculation.h"

#include <algorithm>

namespace velta::calc {

// Returns false when there is no key or the store has no such estimate; nothing is calculated or
// saved then.
bool CalculateStored(EstimateStore& store, std::optional<int> idCost, const CalcContext& context) {
    if (!idCost)
        return false;
    std::optional<Estimate> estimate = store.load(*idCost);
    if (!estimate)
        return false;
    Calculate(*estimate, context);
    store.save(*estimate);
    return true;
}

// Key 0 marks a new row, and one counter serves every table, so no two rows share a key. With the
// counter at 10, a new estimate with one collection and one section gets keys 10, 11 and 12.
int InMemoryEstimateStore::assignKeys(Estimate& estimate) {
    if (estimate.cost.idCost == 0)
        estimate.cost.idCost = m_nextKey++;
    for (auto& c : estimate.collections)
        if (c.idCostSrv == 0)
            c.idCostSrv = m_nextKey++;
    for (auto& s : estimate.sections) {
        if (s.idCostLnk == 0)
            s.idCostLnk = m_nextKey++;
        // Every section is tied to the estimate's key, loaded sections included.
        s.idCost = estimate.cost.idCost;
        // Keys in creation order, as the generator hands them out when the
        // database store inserts the new values.
        std::vector<CostParam*> added;
        for (auto& p : s.params)
            if (p.idCostParam == 0)
                added.push_back(&p);
        // The params vector is in Number order, so new parameters are sorted by seq to take keys
        // in creation order; the stable sort keeps vector order for equal seq.
        std::stable_sort(added.begin(), added.end(),
                         [](const CostParam* x, const CostParam* y) { return x->state.seq < y->state.seq; });
        for (CostParam* p : added)
            p->idCostParam = m_nextKey++;
        for (auto& v : s.values)
            if (v.idCostValue == 0)
                v.idCostValue = m_nextKey++;
    }
    return estimate.cost.idCost;
}

int InMemoryEstimateStore::put(Estimate estimate) {
    const int id = assignKeys(estimate);
    // The marks are cleared as though every row had just been written.
    for (auto& c : estimate.collections)
        c.state = {};
    for (auto& s : estimate.sections) {
        s.state = {};
        s.valuesRebuilt = false;
        for (auto& p : s.params)
            p.state = {};
    }
    estimate.cost.dirty = false;
    estimate.normalise();
    m_estimates[id] = std::move(estimate);
    return id;
}

const Estimate* InMemoryEstimateStore::find(int idCost) const {
    auto it = m_estimates.find(idCost);
    return it == m_estimates.end() ? nullptr : &it->second;
}

std::optional<Estimate> InMemoryEstimateStore::load(int idCost) {
    auto it = m_estimates.find(idCost);
    if (it == m_estimates.end())
        return std::nullopt;
    return it->second;
}

void InMemoryEstimateStore::save(Estimate& estimate) {
    // Counts every save, whether or not anything in the estimate changed.
    ++m_saves;
    put(estimate);
    estimate = m_estimates[estimate.cost.idCost];
}

} // namespace velta::calc
