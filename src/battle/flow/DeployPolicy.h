// A player's plain way through a deploy phase, for tools and tests that play battles by themselves:
// summon while the silver allows, merge equal pairs lowest grade first by dropping one hero on the other,
// fill the free field slots from the bench highest grade first, hand the bench's items (equipment, rating-up
// items) to the field heroes that take them, the highest grade first, then start the fight.
#pragma once

class BattleManager;
class Node;
class PathGrid;

class DeployPolicy {
public:
    // The whole deploy phase; true when the fight started.
    static bool PlayDeployPhase(BattleManager& battle);
    // Summons until the silver or the room runs out.
    static void SummonAll(BattleManager& battle);
    // Merges one pair at a time, the lowest grade first, until no pair is left.
    static void MergePairs(BattleManager& battle);
    // Moves bench heroes to free field slots, the highest grade first.
    static void FillField(BattleManager& battle);
    // Drops every item lying on the bench on the first field hero that takes it, the highest grade first;
    // an item no hero takes stays where it lies.
    static void UseItems(BattleManager& battle);

private:
    // Lifts the hero of a cell and drops it on another the way a drag does; a refused drop puts it back.
    static bool Drop(Node& from, Node& to);
    static bool MergeOnePair(BattleManager& battle);
};
