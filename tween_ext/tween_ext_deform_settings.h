// The deformer settings TweenExtDeform tweens, one line each: the deformer kind, its setting and
// the operation's name. Every line becomes the operation's two forms, declared in tween_ext_deform.h
// and defined in tween_ext_deform.cpp, which read this file with DEFORM_SETTING defined; adding a
// setting is adding a line here. No include guard: each reader expands it once.

// Any deformer with a strength factor
DEFORM_SETTING(FactorDeformer, factor, TweenFactor)

// Magnet
DEFORM_SETTING(MagnetDeformer, falloff, TweenFalloff)

// Lathe displace
DEFORM_SETTING(LatheDisplaceDeformer, bias, TweenBias)
DEFORM_SETTING(LatheDisplaceDeformer, offset, TweenOffset)

// Cylindrify
DEFORM_SETTING(CylindrifyDeformer, radius, TweenRadius)

// Curve scale
DEFORM_SETTING(CurveScaleDeformer, bias, TweenBias)
DEFORM_SETTING(CurveScaleDeformer, offset, TweenOffset)

// Curve displace
DEFORM_SETTING(CurveDisplaceDeformer, offset, TweenOffset)

// Cubify
DEFORM_SETTING(CubifyDeformer, width, TweenWidth)
DEFORM_SETTING(CubifyDeformer, height, TweenHeight)
DEFORM_SETTING(CubifyDeformer, length, TweenLength)

// Bulge
DEFORM_SETTING(BulgeDeformer, top, TweenTop)
DEFORM_SETTING(BulgeDeformer, bottom, TweenBottom)

// Bounded bend
DEFORM_SETTING(BoundedBendDeformer, angle, TweenAngle)

// Bend
DEFORM_SETTING(BendDeformer, angle, TweenAngle)
DEFORM_SETTING(BendDeformer, top, TweenTop)
DEFORM_SETTING(BendDeformer, bottom, TweenBottom)

// Melt
DEFORM_SETTING(MeltDeformer, falloff, TweenFalloff)
DEFORM_SETTING(MeltDeformer, radius, TweenRadius)
DEFORM_SETTING(MeltDeformer, top, TweenTop)
DEFORM_SETTING(MeltDeformer, bottom, TweenBottom)
DEFORM_SETTING(MeltDeformer, verticalFrequency, TweenVerticalFrequency)
DEFORM_SETTING(MeltDeformer, verticalMagnitude, TweenVerticalMagnitude)
DEFORM_SETTING(MeltDeformer, radialFrequency, TweenRadialFrequency)
DEFORM_SETTING(MeltDeformer, radialMagnitude, TweenRadialMagnitude)

// Radial curve
DEFORM_SETTING(RadialCurveDeformer, offset, TweenOffset)
DEFORM_SETTING(RadialCurveDeformer, falloff, TweenFalloff)

// Wave
DEFORM_SETTING(WaveDeformer, waveLength, TweenWaveLength)
DEFORM_SETTING(WaveDeformer, steepness, TweenSteepness)
DEFORM_SETTING(WaveDeformer, speed, TweenSpeed)
DEFORM_SETTING(WaveDeformer, offset, TweenOffset)

// Twist
DEFORM_SETTING(TwistDeformer, startAngle, TweenStartAngle)
DEFORM_SETTING(TwistDeformer, endAngle, TweenEndAngle)
DEFORM_SETTING(TwistDeformer, offset, TweenOffset)
DEFORM_SETTING(TwistDeformer, top, TweenTop)
DEFORM_SETTING(TwistDeformer, bottom, TweenBottom)

// Twirl
DEFORM_SETTING(TwirlDeformer, angle, TweenAngle)
DEFORM_SETTING(TwirlDeformer, inner, TweenInner)
DEFORM_SETTING(TwirlDeformer, outer, TweenOuter)

// Taper
DEFORM_SETTING(TaperDeformer, top, TweenTop)
DEFORM_SETTING(TaperDeformer, bottom, TweenBottom)
DEFORM_SETTING(TaperDeformer, curvature, TweenCurvature)

// Star
DEFORM_SETTING(StarDeformer, frequency, TweenFrequency)
DEFORM_SETTING(StarDeformer, magnitude, TweenMagnitude)
DEFORM_SETTING(StarDeformer, offset, TweenOffset)
DEFORM_SETTING(StarDeformer, speed, TweenSpeed)

// Squash and stretch
DEFORM_SETTING(SquashAndStretchDeformer, curvature, TweenCurvature)
DEFORM_SETTING(SquashAndStretchDeformer, top, TweenTop)
DEFORM_SETTING(SquashAndStretchDeformer, bottom, TweenBottom)

// Spherify
DEFORM_SETTING(SpherifyDeformer, radius, TweenRadius)

// Skew
DEFORM_SETTING(SkewDeformer, top, TweenTop)
DEFORM_SETTING(SkewDeformer, bottom, TweenBottom)

// Sine
DEFORM_SETTING(SineDeformer, frequency, TweenFrequency)
DEFORM_SETTING(SineDeformer, amplitude, TweenAmplitude)
DEFORM_SETTING(SineDeformer, falloff, TweenFalloff)
DEFORM_SETTING(SineDeformer, offset, TweenOffset)
DEFORM_SETTING(SineDeformer, speed, TweenSpeed)

// Ripple
DEFORM_SETTING(RippleDeformer, frequency, TweenFrequency)
DEFORM_SETTING(RippleDeformer, amplitude, TweenAmplitude)
DEFORM_SETTING(RippleDeformer, falloff, TweenFalloff)
DEFORM_SETTING(RippleDeformer, innerRadius, TweenInnerRadius)
DEFORM_SETTING(RippleDeformer, outerRadius, TweenOuterRadius)
DEFORM_SETTING(RippleDeformer, speed, TweenSpeed)
DEFORM_SETTING(RippleDeformer, offset, TweenOffset)

// Radial skew
DEFORM_SETTING(RadialSkewDeformer, top, TweenTop)
DEFORM_SETTING(RadialSkewDeformer, bottom, TweenBottom)
