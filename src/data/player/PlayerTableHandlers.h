// Wires the cost operations of the data store to the player tables that hold each category: Currency to
// CoinData, Hero to HeroData, Spirit to SpiritData, Artifact to ArtifactData.
#pragma once

class DataManager;

// Registers the handlers; each reaches its table through the store at call time.
void RegisterPlayerTableHandlers(DataManager& store);
