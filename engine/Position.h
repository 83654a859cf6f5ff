#pragma once
// The company's position in the game: its business step (CurrentStep) and quarter counter
// (CurrentTime) as 公司信息 holds them, and the step's place in 业务链. The step walk and the
// snapshots both read it.
#include <QString>

#include "engine/Engine.h"

namespace engine {

// Reloads CurrentStep and CurrentTime of CurrentCompany from 公司信息 (a window that shows the step's
// department reads it with LoadStepInfo).
void LoadCurrentStep(Engine& e);

// LoadCurrentStep, and in the same statement the instructor's stop point (系统参数.业务停止点; ""
// when none is set), as a request to leave the step needs both.
QString LoadCurrentStepAndStopPoint(Engine& e);
// The read LoadCurrentStepAndStopPoint makes, to be sent ahead with others.
common::StatementCall PositionAndStopPointRead(const QString& company);

// The 业务部门 of CurrentStep ("销售", "财务", "采购" or "生产"); "" when the chain has no such step.
// The step's 序号 (CurrentStepNo) is what the snapshot file names carry; StepNumber() reads it.
QString LoadStepInfo(Engine& e);

// The 序号 of a step in 业务链 (0 when the chain has no such step).
int StepNumber(common::Database& db, const QString& step);

}  // namespace engine
