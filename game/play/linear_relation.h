#pragma once
// The straight line through two points, evaluated at a third x: the bowler's run-up and the ball's speed
// profile are both read off such lines.
namespace game {

/// (finalY - initY) / (finalX - initX) * (currentX - initX) + initY; initY when the two x are equal.
inline float LinearRelationValue(float initXValue, float initYValue, float finalXValue, float finalYValue,
                                 float CurrentXValue) {
    if (finalXValue == initXValue) return initYValue;
    return (finalYValue - initYValue) / (finalXValue - initXValue) * (CurrentXValue - initXValue) + initYValue;
}

}  // namespace game
