// The parameter ids that only the editor and the instrument itself use: the
// host sees them as "hidden". They tag the editor's pages, displays, file
// fields, switches and triggers; most address a settings part or a module,
// the rest hold no value and serve as bare tags.
#pragma once

#include "instrument/params/parameter_table_builder.h"

void addEditorStateRows(ParameterTableBuilder& table);    // 4490..4515
void addPadDisplayRows(ParameterTableBuilder& table);     // 4683..4970
void addFileAndKitRows(ParameterTableBuilder& table);     // 4971..5095
void addZoneEditorRows(ParameterTableBuilder& table);     // 5096..5193
void addViewRows(ParameterTableBuilder& table);           // 5194..5238
void addSampleDisplayRows(ParameterTableBuilder& table);  // 5239..5392
void addLoopRows(ParameterTableBuilder& table);           // 5393..5575

// A row of one settings part that never selects a sound.
void addGlobal(ParameterTableBuilder& table, OwnerKind owner, int parameter, const char* name = "");
// `count` rows of one owner at consecutive parameters.
void addGlobalRun(ParameterTableBuilder& table, OwnerKind owner, int firstParameter, int count,
                  const char* name = "");
